#include "QXSubmissionRoad.h"
#include "AppDelegate.h"
#include "QXBaseTabItemViewController.h"
#include "QXNetRequest.h"
#include "QXNewRecord.h"
#include "QXOpenNotice.h"
#include "QXPhotoLook.h"
#include "QXPhotoPairing.h"
#include "QXSessionExpiry.h"
#include <algorithm>

namespace {
using Photo = QXOpenSubmission::Photo;
using Slot = QXOpenSubmission::Slot;
const QString kSessionOld = QStringLiteral("sessionisold");
// The names of photographs a record holds that were never seen: counted by the list beyond
// those that went, and one it holds once more than once.
const QString kCounted = QStringLiteral("held-");
const QString kAgain = QStringLiteral("again-");
// A picture in other bytes that shows one of the photographs that went, where a new photograph
// replaces the one held: one of this submission's, but which one is not known.
const QString kAlike = QStringLiteral("alike-");

bool anyLost(const QXOpenSubmission& open) {
    return std::any_of(open.photos.cbegin(), open.photos.cend(), [](const Photo& p) { return p.damaged(); });
}

QSet<QString> idsOf(const QList<QByteArray>& jpegs) {
    QSet<QString> out;
    for (const QByteArray& jpeg : jpegs) out.insert(Photo::of(jpeg).id);
    return out;
}

QSet<QString> idsOf(const QList<Photo>& photos) {
    QSet<QString> out;
    for (const Photo& photo : photos) out.insert(photo.id);
    return out;
}

// One of the submission's photographs, and what it was seen to show (nothing where that is not known).
struct Own {
    QString id;
    std::optional<QXPhotoLook> look;
};

// Each of `pictures` not yet known (an empty id in `out`) that shows one of `own` none was `found`
// to be: paired with those all together (QXPhotoPairing). One left over that shows one of them is
// the nearest it shows, held twice.
void byLook(const QList<QByteArray>& pictures, const QList<Own>& own, QStringList& out, const QSet<QString>& found) {
    QList<qsizetype> unknown, left;
    QList<std::optional<QXPhotoLook>> looks, leftLooks;
    for (qsizetype i = 0; i < pictures.size(); ++i)
        if (out.at(i).isEmpty()) {
            unknown << i;
            looks << QXPhotoLook::of(pictures.at(i));
        }
    for (qsizetype j = 0; j < own.size(); ++j)
        if (!found.contains(own.at(j).id)) {
            left << j;
            leftLooks << own.at(j).look;
        }
    const QList<qsizetype> paired = QXPhotoPairing::pair(looks, leftLooks);
    for (qsizetype k = 0; k < unknown.size(); ++k)
        if (paired.at(k) >= 0) out[unknown.at(k)] = own.at(left.at(paired.at(k))).id;
    for (qsizetype k = 0; k < unknown.size(); ++k) {
        if (paired.at(k) >= 0 || !looks.at(k)) continue;
        const QXPhotoLook& look = *looks.at(k);
        const Own* nearest = nullptr;
        for (const Own& o : own)
            if (o.look && look.showsSameAs(*o.look) && (!nearest || look.gap(*o.look) < look.gap(*nearest->look)))
                nearest = &o;
        if (nearest) out[unknown.at(k)] = nearest->id;
    }
}

// Every road, so that a form opened again finds one still out for its submission.
QList<QPointer<QXSubmissionRoad>>& roads() {
    static QList<QPointer<QXSubmissionRoad>> all;
    return all;
}
} // namespace

QXSubmissionRoad::QXSubmissionRoad(Kind kind, QString account)
    // It lives as long as the application (a kill ends it with its requests), not its form.
    : QObject(AppDelegate::App()), kind_(kind), account_(std::move(account)), filed_(kind_, account_) {
    QXOpenSubmission::Loaded loaded = QXOpenSubmission::load(kind_, account_);
    const QXOpenSubmission::Loaded letGo = QXOpenSubmission::load(kind_, account_, Slot::LetGo);
    // A damaged record of one let go may have been one the same entries would take up.
    damaged_ = loaded.damaged || letGo.damaged;
    open_ = std::move(loaded.open);
    // What an earlier form filed is forgotten; the records claimed stay for any that may still be
    // looked up.
    filed_.startAnew(open_ || letGo.open || damaged_);
    roads().removeAll(nullptr);
    roads() << this;
}

QXSubmissionRoad::~QXSubmissionRoad() { roads().removeAll(this); }

// A road whose request is out may still be shown by a form on its way out (one is closed
// after the next opens): the form opened last shows it.
QXSubmissionRoad* QXSubmissionRoad::takeUp(Kind kind, const QString& account) {
    for (const QPointer<QXSubmissionRoad>& road : roads())
        if (road && road->busy() && road->kind_ == kind && road->account_ == account) {
            road->released_ = false;
            return road;
        }
    return nullptr;
}

void QXSubmissionRoad::show(QXBaseTabItemViewController* page, std::function<void()> changed,
                            std::function<void(Outcome)> ended) {
    page_ = page;
    changed_ = std::move(changed);
    ended_ = std::move(ended);
    if (busy() && page_) page_->BeginRequest();
}

void QXSubmissionRoad::release(const QObject* form) {
    // Taken up meanwhile by a form opened again: that one shows it now.
    if (page_ && page_ != form) return;
    // The waiting overlay of its request goes with the form's interest in it.
    if (busy() && shown()) page_->ViewDidFinishLoad();
    released_ = true;
    page_ = nullptr;
    changed_ = {};
    ended_ = {};
    if (!busy()) deleteLater();
}

bool QXSubmissionRoad::shown() const { return !released_ && page_; }

QString QXSubmissionRoad::sessionKey() const { return AppDelegate::App()->sessionKey(); }

bool QXSubmissionRoad::holds(const QByteArray& jpeg) const {
    return open_ && open_->held.contains(Photo::of(jpeg).id);
}

bool QXSubmissionRoad::formFiled() { return refusesRepeat() && filed_.holds(form_.values, idsOf(form_.photos)); }

// --- a 提交 ---------------------------------------------------------------------------

void QXSubmissionRoad::submit(const Form& form) {
    if (busy() || released_) return;
    form_ = form;
    photosTaken_ = false;
    asked_ = false;
    holdsAnothers_ = false;
    sentNow_.clear();
    notSent_.clear();
    carryOn();
}

// What this 提交 is: the open submission's, when the form holds its entries; that one's
// first, when it may stand at the service under other entries; else the form's entries,
// which are filed new only once the home holds nothing of them (fileNew).
void QXSubmissionRoad::carryOn() {
    // With other entries than the open submission's, or one the form does not show, this 提交
    // settles that one (looked up by what it was saved with, whatever the form holds now); the
    // form is filed at the next. With its entries, the photographs the form shows are its own.
    earlierOnly_ = open_ && (form_.values != open_->values || (unseen_ && idsOf(form_.photos) != idsOf(open_->photos)));
    if (open_ && !earlierOnly_) {
        // Its entries fail no check, so only its photographs can: none is ever left without
        // one (those the form cannot show, lost or damaged, are asked for below).
        if (form_.failure && !anyLost(*open_)) return end(Outcome::Invalid);
        // A lost one's place is filled only once what the service holds is known.
        if (!anyLost(*open_) || !open_->isOpen()) takeFormPhotos();
    }
    if (open_ && (open_->mayHaveLeft() || open_->takenOnNone)) return lookUp();
    if (open_ && open_->state == State::Filed) return resumePhotos();
    // Its save never left: the same submission goes again, after the list is read anew (others
    // may have been filed meanwhile), never without a photograph the customer attached.
    if (open_ && open_->state == State::Ready && !earlierOnly_) {
        if (!open_->damagedPhotos().isEmpty()) return end(Outcome::PhotosDamaged);
        return readListBefore();
    }
    fileNew(std::nullopt);
}

// Only ever in place of one never filed (its save never left, or the service's list showed
// it never arrived): that one is dropped, nothing of it stands.
bool QXSubmissionRoad::takeUpLetGo() {
    const std::optional<QXOpenSubmission> letGo = QXOpenSubmission::load(kind_, account_, Slot::LetGo).open;
    if (!letGo || letGo->values != form_.values) return false;
    dropOpen();
    open_ = letGo->keptAs(Slot::Open);
    unseen_ = false; // the form holds its entries
    photosTaken_ = false;
    // Unwritten, it is carried on all the same (the service holds it), and stays let go.
    if (open_->keep()) letGo->drop();
    return true;
}

void QXSubmissionRoad::markFiled(std::optional<QSet<QString>> held) {
    open_->state = State::Filed;
    // Unwritten, what stands written leads to the same look-up, and one let go stays for it: it
    // may be this very submission, taken up.
    if (held ? knowHeld(std::move(*held)) : open_->keep()) forgetLetGo();
}

// One let go before is let go for good once another intention is filed, or once this one,
// left beside it by a kill as it was let go, is carried on.
void QXSubmissionRoad::forgetLetGo() { QXOpenSubmission(kind_, account_, Slot::LetGo).drop(); }

bool QXSubmissionRoad::knowHeld(QSet<QString> ids) {
    held_ = std::move(ids);
    open_->held = *held_;
    // What went and is not held never arrived.
    open_->sent.removeIf([this](const QString& id) { return !held_->contains(id); });
    return open_->keep(); // unwritten, the service is asked again
}

// Wherever the form's entries would be filed as new, the home is asked first: one let go
// with these entries stands at the service, and is carried on instead; filed a moment ago
// with them, and the form shows nothing it did not hold, they are not filed again.
void QXSubmissionRoad::fileNew(std::optional<QSet<QString>> before) {
    if (takeUpLetGo()) return carryOn();
    if (formFiled()) return end(Outcome::AlreadyFiled);
    if (form_.failure) return end(Outcome::Invalid);
    if (asked_ || !damaged() || !shown()) return startNew(std::move(before));
    // A record of this account was damaged: a submission of unknown content may stand. The
    // customer may take their time: the list is read again once they go on.
    askFirst([this] { startNew(std::nullopt); });
}

// The customer is asked about damage; going on answers it for this 提交, and `then` runs.
void QXSubmissionRoad::askFirst(std::function<void()> then) {
    step_ = Step::None;
    QPointer<QXSubmissionRoad> self(this);
    QXOpenNotice::askFirst(page_, kind_, [self, then = std::move(then)] {
        if (!self || self->busy() || self->released_) return;
        self->asked_ = true;
        self->filed_.answer();
        then();
    });
}

// The form as a new submission. What the list holds before its first save is read first
// (unless it was just read), so that a look-up after a lost answer never takes an earlier
// record for it: no save leaves before that.
void QXSubmissionRoad::startNew(std::optional<QSet<QString>> before) {
    dropOpen(); // one whose save never left, or one the list showed was never filed
    earlierOnly_ = false;
    open_.emplace(kind_, account_);
    open_->values = form_.values;
    open_->shown = form_.shown;
    open_->takePhotos(form_.photos);
    if (before) {
        open_->before = *before;
        return save();
    }
    readListBefore();
}

void QXSubmissionRoad::readListBefore() { send(Step::ListBefore, [this] { sendList(); }); }

void QXSubmissionRoad::afterListBefore(const QByteArray* data) {
    const auto list = data ? readList(*data, open_->values) : std::nullopt;
    if (!list) {
        // Nothing of it left: the next 提交 files the form anew, asked about damage first, and
        // reads the list again.
        open_.reset();
        return end(Outcome::NothingSent);
    }
    open_->before = QXNewRecord::ids(*list, [](const Listed& r) { return r.id; });
    save();
}

void QXSubmissionRoad::save() {
    if (released_) return end(Outcome::NothingSent);
    // None of its photographs goes before its save: from here each is counted as it goes, an
    // earlier version's too, and nothing went before.
    open_->sent.clear();
    open_->went.clear();
    open_->looks.clear();
    open_->sentCounted = true;
    // Written down, photographs and all, before it leaves, so that no lost answer or kill
    // forgets a submission the service may hold; unwritten, nothing leaves.
    if (!open_->markSending()) return end(Outcome::NotKept);
    if (changed_) changed_();
    send(Step::Save, [this] { sendSave(open_->values, form_.sendOnly); });
}

void QXSubmissionRoad::afterSave(const QByteArray* data, const QString& error) {
    if (!data) {
        // A connection never made carried nothing: the same submission goes again at once.
        if (error == QLatin1String(QXNetRequest::kNoAnswer) && failureSentNothing()) {
            moveTo(State::Ready);
            return end(Outcome::NothingSent);
        }
        moveTo(State::Unknown);
        return end(Outcome::Unknown);
    }
    const Saved saved = readSave(*data);
    if (saved.answer == SaveAnswer::Unreadable) {
        moveTo(State::Unknown);
        return end(Outcome::Unknown);
    }
    if (saved.answer == SaveAnswer::Refused) {
        settle();
        return end(Outcome::Refused);
    }
    open_->id = saved.id;
    markFiled(QSet<QString>()); // nothing of it went before
    // Filed without a name: the list names it; it is never filed again.
    if (open_->id.isEmpty() && !open_->photos.isEmpty()) return lookUp();
    nextPhotos();
}

void QXSubmissionRoad::lookUp() {
    if (askBeforeTaking()) return;
    send(Step::LookUp, [this] { sendList(); });
}

// By its entries it could take a record another submission was found or filed as: where the
// home's record of those is damaged, the customer is asked first, as before anything new is filed.
bool QXSubmissionRoad::askBeforeTaking() {
    const bool byId = knownById();
    if (byId || asked_ || !filed_.damaged()) return false;
    if (!shown()) {
        end(Outcome::NothingSent);
        return true;
    }
    askFirst([this] {
        if (open_) lookUp();
    });
    return true;
}

// A filed submission by its id; one whose answer was lost by what it was saved with, among
// the records the list gained since its save left (the earliest that can be its own, and never
// one another submission of the account was found or filed as): it is carried on with.
// A list read without it says it was never filed: the form as it stands goes, once.
void QXSubmissionRoad::afterLookUp(const QByteArray* data) {
    const bool filed = open_->state == State::Filed;
    const bool byId = knownById();
    const auto list = data ? readList(*data, open_->values) : std::nullopt;
    if (!list) return filed ? photoFailed() : end(Outcome::Unknown);
    const auto idOf = [](const Listed& r) { return r.id; };
    listed_ = QXNewRecord::ids(*list, idOf);
    if (byId) {
        const QString id = open_->id;
        const auto found = std::find_if(list->cbegin(), list->cend(), [&](const Listed& r) { return r.id == id; });
        // Said filed, yet the list does not show it: its photographs wait for the next look.
        if (found == list->cend()) return photoFailed();
        return take(*found, std::nullopt);
    }
    // A report holding more photographs than went to it holds another filing's. An earlier
    // version counted none as they went: its own record is the earliest, as it always was.
    const qsizetype sent = open_->sent.size();
    const bool counted = open_->sentCounted;
    candidates_ = QXNewRecord::candidates(
        *list, open_->before + filed_.claimed(), idOf,
        [&](const Listed& r) { return r.same && (!counted || r.photos <= sent); },
        [](const Listed& r) { return r.time; });
    // A photograph went to the record taken on "none" and no answer came: that upload may have been
    // refused there, so what the record holds proves nothing; it is taken only where no other can
    // be its own.
    if (open_->takenOnNone && !open_->went.isEmpty())
        std::stable_partition(candidates_.begin(), candidates_.end(), [&](const Listed& r) { return r.id != open_->id; });
    nextCandidate();
}

// Filed and named, and not only on the service's short "none": the list finds it by its id.
bool QXSubmissionRoad::knownById() const {
    return open_->state == State::Filed && !open_->id.isEmpty() && !open_->takenOnNone;
}

void QXSubmissionRoad::nextCandidate() {
    if (candidates_.isEmpty()) return neverFiled();
    if (listCountsPhotos()) return take(candidates_.first(), std::nullopt);
    // What it holds is asked before anything goes to it, never taken for "none". The list just
    // read is no longer the one right before a save.
    listed_.reset();
    send(Step::Candidate, [this] { askHeld(candidates_.first().id); });
}

void QXSubmissionRoad::candidateHolds(const QSet<QString>& ids) {
    if (sentAll(ids)) return take(candidates_.first(), ids);
    candidates_.removeFirst();
    nextCandidate();
}

void QXSubmissionRoad::take(Listed found, std::optional<QSet<QString>> held) {
    candidates_.clear();
    open_->id = found.id;
    // Held nothing, by the service's short answer: nothing shows yet that it is its own.
    open_->takenOnNone = held && held->isEmpty();
    if (held) {
        markFiled(std::move(held));
    } else if (found.photos >= 0) {
        // Those the service answered it holds are its own. Any more it holds may be one whose
        // answer never came (or that was refused after one whose answer never came), or another
        // filing's, which a count alone would take for its own or never name as another's: what
        // it holds is then asked, photograph by photograph.
        qsizetype sure = 0;
        for (const QString& id : open_->sent) sure += open_->held.contains(id) ? 1 : 0;
        if (open_->sentCounted && found.photos > sure) return askPictures(found.pictures);
        // An earlier version counted none as they went: it holds the first of those it had, in
        // their order; any more it holds count too.
        open_->sent = open_->sent.mid(0, found.photos);
        QSet<QString> ids(open_->sent.begin(), open_->sent.end());
        for (qsizetype i = open_->sent.size(); i < found.photos; ++i) ids.insert(kCounted + QString::number(i));
        markFiled(ids);
    } else {
        // What it holds is asked by its name.
        markFiled(std::nullopt);
    }
    nextPhotos();
}

void QXSubmissionRoad::askPictures(QStringList pictures) {
    pictures_ = std::move(pictures);
    given_.clear();
    nextPicture();
}

// Once every picture is seen, they are told apart together: which photograph one is never
// hangs on the order the service names them.
void QXSubmissionRoad::nextPicture() {
    if (pictures_.isEmpty()) {
        QSet<QString> held;
        // Held twice, it counts twice towards what the record may hold.
        for (const QString& id : shownPhotos(given_)) held.insert(held.contains(id) ? kAgain + QString::number(held.size()) : id);
        markFiled(held);
        return nextPhotos();
    }
    send(Step::Photos, [this] { askPicture(pictures_.first()); });
}

void QXSubmissionRoad::pictureGiven(std::optional<QByteArray> picture) {
    if (!picture) return photoFailed();
    given_ << *picture;
    pictures_.removeFirst();
    nextPicture();
}

void QXSubmissionRoad::neverFiled() {
    // Said filed, yet the list does not show it: its photographs wait for the next look.
    if (open_->state == State::Filed) return photoFailed();
    // Never filed. Let go meanwhile, it stays for its form to show; held by the form with a
    // photograph to be attached again, it never goes without it.
    if (released_) return keepUnfiled(Outcome::NothingSent);
    open_->held.clear();
    open_->sent.clear(); // nothing of it ever went
    if (!earlierOnly_ && !photosTaken_) takeFormPhotos();
    if (!earlierOnly_ && !open_->damagedPhotos().isEmpty()) return keepUnfiled(Outcome::PhotosDamaged);
    dropOpen();
    if (changed_) changed_();
    fileNew(listed_);
}

// Its save goes once the list is read again.
void QXSubmissionRoad::keepUnfiled(Outcome outcome) {
    open_->sent.clear();
    moveTo(State::Ready);
    end(outcome);
}

// --- photographs ---------------------------------------------------------------------

void QXSubmissionRoad::resumePhotos() {
    held_.reset(); // an upload's answer may have been lost: what it holds is asked again
    if (open_->id.isEmpty() && !open_->photos.isEmpty()) return lookUp();
    nextPhotos();
}

void QXSubmissionRoad::takeFormPhotos() {
    photosTaken_ = true;
    open_->takePhotos(form_.photos);
    (void)open_->keep(); // unwritten, the photographs stand on the form for the next 提交
}

// Every photograph it has that the service does not hold goes once, in its order, while the
// service keeps more; what it holds is known first. One the customer moved on from goes
// with the sound ones it has, a damaged one left out.
void QXSubmissionRoad::nextPhotos() {
    if (open_->photos.isEmpty()) return complete(Outcome::Filed);
    if (!held_) {
        if (listCountsPhotos()) return lookUp();
        return send(Step::Photos, [this] { askHeld(open_->id); });
    }
    if (!earlierOnly_ && !photosTaken_) takeFormPhotos();
    QList<Photo> missing;
    for (const Photo& p : open_->photos)
        if (!held_->contains(p.id)) missing << p;
    if (missing.isEmpty()) return complete(Outcome::Filed);
    if (mostPhotos() >= 0 && held_->size() >= mostPhotos()) return overLimit(missing);
    // A new one would go in place of one it holds: never over another filing's. It holds one
    // this submission never sent, which cannot be replaced from here: said once, and settled.
    if (mostPhotos() < 0 && !sentAll(*held_)) return complete(Outcome::FiledHoldingAnothers);
    if (!earlierOnly_ && missing.first().damaged()) return photoDamaged();
    const auto next = std::find_if(missing.cbegin(), missing.cend(), [](const Photo& p) { return !p.damaged(); });
    if (next == missing.cend()) return photoDamaged();
    if (sentNow_.contains(next->id)) return photoFailed(); // taken as held, then missing again
    sentNow_.insert(next->id);
    // Written down before it leaves: whatever becomes of its answer, the service's count of
    // what the submission holds is read against the order they went.
    QStringList sent;
    for (const QString& id : open_->sent)
        if (held_->contains(id)) sent << id;
    open_->sent = sent << next->id;
    // What went is what an upload showed it sent: one whose answer refuses it never went, unless
    // an earlier upload of it may have arrived.
    goingFirst_ = open_->went.contains(next->id) ? QString() : next->id;
    if (!goingFirst_.isEmpty()) open_->went << next->id;
    if (const std::optional<QXPhotoLook> look = lookOf(next->id, next->bytes)) open_->looks.insert(next->id, look->text());
    if (!open_->keep()) return photoFailed();
    const Photo photo = *next;
    send(Step::Photos, [this, photo] { sendPhoto(photo); });
}

// An earlier version counted none as they went: any it holds is taken for its own.
bool QXSubmissionRoad::sentIt(const QString& id) const {
    if (id.startsWith(kAlike)) return sentIt(id.mid(kAlike.size()));
    return !open_->sentCounted || open_->went.contains(id);
}

QString QXSubmissionRoad::shownPhoto(const QByteArray& picture) { return shownPhotos({picture}).first(); }

// A picture with the bytes of one of its photographs (those the form shows, and those that went)
// is that one, always. Any other can only be one that may have gone, or another filing's: of
// those, the photograph it shows, all the pictures paired with them together (by what each shows,
// from its bytes where they are at hand), so that alike photographs are told apart as a whole,
// never by their order, and one the form shows that never went is never taken for a picture.
// Where every one it shows is found already, it is the nearest held twice; where it shows none,
// it is known by its own digest (another filing's). Where a photograph sent again replaces the
// one held (an application), a picture known only by what it shows proves no photograph held: it
// is one of those that went, not told which, and the form's goes again.
QStringList QXSubmissionRoad::shownPhotos(const QList<QByteArray>& pictures) {
    QSet<QString> mine;
    for (const Photo& p : open_->photos) mine.insert(p.id);
    for (const QString& id : open_->went) mine.insert(id);
    QList<Own> mayHaveGone;
    for (const QString& id : goneIds()) {
        const auto photo = std::find_if(open_->photos.cbegin(), open_->photos.cend(), [&](const Photo& p) { return p.id == id; });
        mayHaveGone << Own{id, lookOf(id, photo == open_->photos.cend() ? QByteArray() : photo->bytes)};
    }
    QStringList digests, out;
    QSet<QString> found;
    for (const QByteArray& picture : pictures) {
        const QString digest = digests.emplaceBack(Photo::of(picture).id);
        out << (mine.contains(digest) ? digest : QString());
        if (mine.contains(digest)) found.insert(digest);
    }
    byLook(pictures, mayHaveGone, out, found);
    for (qsizetype i = 0; i < pictures.size(); ++i) {
        if (out.at(i).isEmpty()) out[i] = digests.at(i);
        // Where sending again replaces what is held, a look never proves a photograph held: a
        // picture only alike is one that went, and the form's goes again in its place.
        else if (mostPhotos() < 0 && out.at(i) != digests.at(i)) out[i] = kAlike + out.at(i);
    }
    return out;
}

// Those that went; for a record of an earlier version, which counted none as they went, all it
// sent.
QStringList QXSubmissionRoad::goneIds() const {
    QStringList out = open_->went;
    if (!open_->sentCounted)
        for (const QString& id : open_->sent)
            if (!out.contains(id)) out << id;
    return out;
}

// From its bytes wherever they are at hand: a look kept in the record serves only a photograph
// whose bytes are gone (the form no longer shows it), so that no kept look, of an earlier version
// or not as it should be, ever stands in for what the photograph itself shows.
std::optional<QXPhotoLook> QXSubmissionRoad::lookOf(const QString& id, const QByteArray& bytes) {
    if (bytes.isEmpty()) {
        const auto kept = open_->looks.constFind(id);
        return kept == open_->looks.cend() ? std::nullopt : QXPhotoLook::fromText(*kept);
    }
    if (!looks_.contains(id)) looks_.insert(id, QXPhotoLook::of(bytes));
    return looks_.value(id);
}

bool QXSubmissionRoad::sentAll(const QSet<QString>& ids) const {
    return std::all_of(ids.cbegin(), ids.cend(), [this](const QString& id) { return sentIt(id); });
}

void QXSubmissionRoad::photosHeld(QSet<QString> ids) {
    if (step_ == Step::Candidate) return candidateHolds(ids);
    knowHeld(std::move(ids));
    nextPhotos();
}

void QXSubmissionRoad::photoHeld(const QString& id, bool replaces) {
    open_->takenOnNone = false; // its photograph arrived there: it is its own
    QSet<QString> ids = held_ && !replaces ? *held_ : QSet<QString>();
    ids.insert(id);
    // In place of the one it held: a lost place of that one is gone from it too.
    if (replaces) open_->photos.removeIf([&](const Photo& p) { return p.damaged() && p.id != id; });
    knowHeld(std::move(ids));
    nextPhotos();
}

void QXSubmissionRoad::photoRefused() {
    if (!open_->sent.isEmpty()) open_->sent.removeLast();
    open_->went.removeAll(goingFirst_);
    open_->looks.remove(goingFirst_);
    // The record taken on "none" was sent its first photograph, and the service refused it there:
    // nothing showed it was its own; the next 提交 looks it up again. One the customer moved on
    // from is let go as it stands (never written over, should its entries come back). One that
    // went before, whose answer was lost, stays its own.
    if (open_->takenOnNone && !goingFirst_.isEmpty() && !earlierOnly_) {
        moveTo(State::Unknown);
        return end(Outcome::Unknown);
    }
    (void)open_->keep(); // unwritten, the look-up says what it holds
    photoFailed();
}

// The service keeps no more of it: what did not go is said, and it is settled as it stands.
void QXSubmissionRoad::overLimit(const QList<Photo>& missing) {
    // The form no longer shows the earlier submission's: they are told by their places in it.
    for (const Photo& p : missing) {
        const qsizetype place = earlierOnly_ ? open_->photos.indexOf(p) : form_.photos.indexOf(p.bytes);
        if (!p.damaged() && place >= 0) notSent_ << int(place);
    }
    std::sort(notSent_.begin(), notSent_.end());
    if (earlierOnly_) {
        settle();
        return end(Outcome::EarlierOverLimit);
    }
    complete(Outcome::FiledOverLimit);
}

void QXSubmissionRoad::photoDamaged() {
    if (earlierOnly_) return letGoEarlier();
    end(Outcome::PhotosDamaged);
}

void QXSubmissionRoad::photoFailed() {
    // What a record the look-up may take holds is not known: neither is where it stands.
    if (step_ == Step::Candidate && open_->state != State::Filed) return end(Outcome::Unknown);
    if (earlierOnly_) return letGoEarlier();
    end(Outcome::PhotoFailed);
}

// The customer has moved on to another submission: this one stands at the service without
// a photograph, which never holds up the next. Should the form hold its entries again, its
// missing photograph goes to it rather than a second one being filed: it is kept in the home
// as let go, whatever happens in between, until another intention is filed.
void QXSubmissionRoad::letGoEarlier() {
    // Let go, its record is claimed as its own (settle): taken up again, it goes on with that one
    // by its id, whatever it was taken on.
    QXOpenSubmission letGo = open_->keptAs(Slot::LetGo);
    letGo.takenOnNone = false;
    // Unwritten, it stays open rather than being forgotten, and the form's entries wait.
    if (!letGo.keep()) return end(Outcome::NotKept);
    settle();
    end(Outcome::EarlierPhotoFailed);
}

// Filed: nothing of it is left to send twice. The form is told whether what it holds is what
// was filed, and of photographs the service holds that it no longer shows.
void QXSubmissionRoad::complete(Outcome outcome) {
    // Of those it sent: another filing's photographs were never the form's.
    bool others = false;
    if (held_)
        for (const QString& id : *held_)
            others = others || (sentIt(id) && std::none_of(open_->photos.cbegin(), open_->photos.cend(),
                                                           [&](const Photo& p) { return p.id == id; }));
    // Another filing's: a picture seen there that it never sent (one counted but never seen, or
    // one of its own held twice, aside).
    holdsAnothers_ = held_ && std::any_of(held_->cbegin(), held_->cend(), [this](const QString& id) {
                         return !id.startsWith(kAgain) && !id.startsWith(kCounted) && !sentIt(id);
                     });
    QSet<QString> ids;
    for (const Photo& p : open_->photos) ids.insert(p.id);
    filed_.add({open_->id, open_->values, ids});
    forgetLetGo();
    settle();
    if (earlierOnly_) return end(outcome == Outcome::FiledHoldingAnothers ? Outcome::EarlierHoldingAnothers : Outcome::EarlierFiled);
    if (outcome == Outcome::Filed && others) outcome = Outcome::FiledKeepingOthers;
    end(outcome);
}

// --- where it stands --------------------------------------------------------------------

void QXSubmissionRoad::moveTo(State state) { open_->moveTo(state); }

void QXSubmissionRoad::settle() {
    // Its record stays its own for any other submission still to be looked up.
    filed_.claim(open_->id);
    open_->settle();
    // One an earlier version kept under the number as typed may have waited for this one.
    QXOpenSubmission::Loaded next = QXOpenSubmission::load(kind_, account_);
    open_ = std::move(next.open);
    damaged_ = next.damaged;
    unseen_ = open_.has_value();
}

void QXSubmissionRoad::dropOpen() {
    if (open_) open_->drop();
    open_.reset();
}

void QXSubmissionRoad::end(Outcome outcome) {
    step_ = Step::None;
    if (released_) {
        deleteLater();
        return;
    }
    if (!shown()) return;
    if (changed_) changed_();
    if (ended_) ended_(outcome);
}

// --- requests ----------------------------------------------------------------------------

void QXSubmissionRoad::send(Step step, const std::function<void()>& request) {
    // Let go meanwhile: what stands is written down; the form opened again carries on.
    if (released_) return end(Outcome::NothingSent);
    step_ = step;
    request();
}

void QXSubmissionRoad::BeginRequest() {
    if (shown()) page_->BeginRequest();
}

void QXSubmissionRoad::SuccessRequest(const QByteArray& data) {
    if (shown()) page_->ViewDidFinishLoad();
    if (resultWord(data) == kSessionOld) {
        // Nothing of a save the service turned away stands; what was written stays open. A new
        // one is forgotten: the next 提交 files the form anew, asked about damage first.
        if (step_ == Step::ListBefore) open_.reset();
        step_ = Step::None;
        if (shown()) QXSessionExpiry::expireFullyOn(kSessionOld, page_);
        else if (released_) deleteLater();
        return;
    }
    switch (step_) {
    case Step::ListBefore: return afterListBefore(&data);
    case Step::Save: return afterSave(&data, QString());
    case Step::LookUp: return afterLookUp(&data);
    case Step::Candidate:
    case Step::Photos: return photoReply(data);
    case Step::None: return;
    }
}

void QXSubmissionRoad::FailedRequest(const QString& error) {
    if (shown()) page_->ViewDidFinishLoad();
    switch (step_) {
    case Step::ListBefore: return afterListBefore(nullptr);
    case Step::Save: return afterSave(nullptr, error);
    case Step::LookUp: return afterLookUp(nullptr);
    case Step::Candidate:
    case Step::Photos: return photoFailure(error);
    case Step::None: return;
    }
}
