#include "QXSubmissionRoad.h"
#include "AppDelegate.h"
#include "QXBaseTabItemViewController.h"
#include "QXNetRequest.h"
#include "QXNewRecord.h"
#include "QXOpenNotice.h"
#include "QXSessionExpiry.h"

namespace {
const QString kSessionOld = QStringLiteral("sessionisold");

// Every road, so that a form opened again finds one still out for its submission.
QList<QPointer<QXSubmissionRoad>>& roads() {
    static QList<QPointer<QXSubmissionRoad>> all;
    return all;
}
} // namespace

QXSubmissionRoad::QXSubmissionRoad(Kind kind, QString account)
    // It lives as long as the application (a kill ends it with its requests), not its form.
    : QObject(AppDelegate::App()), kind_(kind), account_(std::move(account)) {
    QXOpenSubmission::Loaded loaded = QXOpenSubmission::load(kind_, account_);
    damaged_ = loaded.damaged;
    open_ = std::move(loaded.open);
    roads().removeAll(nullptr);
    roads() << this;
}

QXSubmissionRoad::~QXSubmissionRoad() { roads().removeAll(this); }

QXSubmissionRoad* QXSubmissionRoad::takeUp(Kind kind, const QString& account) {
    for (const QPointer<QXSubmissionRoad>& road : roads())
        if (road && road->released_ && road->busy() && road->kind_ == kind && road->account_ == account) {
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

void QXSubmissionRoad::release() {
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

bool QXSubmissionRoad::formHoldsOpen() const {
    return open_ && form_.values == open_->values && form_.photos == open_->photos;
}

// --- a 提交 ---------------------------------------------------------------------------

void QXSubmissionRoad::submit(const Form& form) {
    if (busy() || released_) return;
    form_ = form;
    earlierOnly_ = false;
    // A photograph kept for it was lost or damaged: with its entries as saved, the ones the
    // form holds now (attached again) are its photographs.
    if (open_ && !open_->damagedPhotos().isEmpty() && form_.values == open_->values && !form_.photos.isEmpty())
        takeFormPhotos();
    // What may stand is looked up by what it was saved with, whatever the form holds now.
    if (open_ && open_->mayHaveLeft()) return lookUp();
    if (open_ && open_->state == State::Filed) {
        // The service holds it: it never takes what the form holds now. With the entries
        // unchanged, the photographs now picked are its missing ones; with other entries the
        // form is a new submission, filed at the next 提交, once this one is settled.
        earlierOnly_ = form_.values != open_->values;
        if (!earlierOnly_ && !form_.photos.isEmpty() && form_.photos != open_->photos) takeFormPhotos();
        return resumePhotos();
    }
    // Its save never left and its list was read: the same submission goes again as it is.
    if (open_ && open_->state == State::Ready && formHoldsOpen()) return save();
    fileNew(std::nullopt);
}

void QXSubmissionRoad::fileNew(std::optional<QSet<QString>> before) {
    if (form_.failure) return end(Outcome::Invalid);
    if (!damaged_ || !shown()) return startNew(std::move(before));
    // A record of this account was damaged: a submission of unknown content may stand.
    QPointer<QXSubmissionRoad> self(this);
    QXOpenNotice::askFirst(page_, kind_, [self, before] {
        if (self && !self->busy() && !self->released_) self->startNew(before);
    });
}

// The form as a new submission. What the list holds before its first save is read first
// (unless it was just read), so that a look-up after a lost answer never takes an earlier
// record for it: no save leaves before that.
void QXSubmissionRoad::startNew(std::optional<QSet<QString>> before) {
    dropOpen(); // one whose save never left, or one the list showed was never filed
    open_.emplace(kind_, account_);
    open_->values = form_.values;
    open_->shown = form_.shown;
    open_->photos = form_.photos;
    if (before) {
        open_->before = *before;
        return save();
    }
    send(Step::ListBefore, [this] { sendList(); });
}

void QXSubmissionRoad::afterListBefore(const QByteArray* data) {
    const auto list = data ? readList(*data, open_->values) : std::nullopt;
    if (!list) {
        // Nothing of it left: the next 提交 reads the list again.
        open_.reset();
        return end(Outcome::NothingSent);
    }
    open_->before = QXNewRecord::ids(*list, [](const Listed& r) { return r.id; });
    save();
}

void QXSubmissionRoad::save() {
    if (released_) return end(Outcome::NothingSent);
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
    moveTo(State::Filed);
    stored_ = 0;
    if (open_->photos.isEmpty()) return complete();
    // Filed without a name: the list names it; it is never filed again.
    if (open_->id.isEmpty()) return lookUp();
    nextPhotos();
}

void QXSubmissionRoad::lookUp() { send(Step::LookUp, [this] { sendList(); }); }

// A filed submission by its id; one whose answer was lost by what it was saved with, among
// the records the list gained since it first went (the newest such): it is carried on with.
// A list read without it says it was never filed: the form as it stands goes, once.
void QXSubmissionRoad::afterLookUp(const QByteArray* data) {
    const bool filed = open_->state == State::Filed;
    const bool byId = filed && !open_->id.isEmpty();
    const auto list = data ? readList(*data, open_->values) : std::nullopt;
    if (!list) return filed ? photoFailed() : end(Outcome::Unknown);
    const QString id = open_->id;
    const Listed* found = QXNewRecord::find(
        *list, byId ? QSet<QString>() : open_->before, [](const Listed& r) { return r.id; },
        [&](const Listed& r) { return byId ? r.id == id : r.same; }, [](const Listed& r) { return r.time; });
    if (found) {
        open_->id = found->id;
        // Without a name nothing was ever sent to it.
        stored_ = found->photos >= 0 ? found->photos : (byId ? -1 : 0);
        moveTo(State::Filed);
        return nextPhotos();
    }
    // Said filed, yet the list does not show it: its photographs wait for the next look.
    if (filed) return photoFailed();
    dropOpen();
    if (changed_) changed_();
    fileNew(QXNewRecord::ids(*list, [](const Listed& r) { return r.id; }));
}

// --- photographs ---------------------------------------------------------------------

void QXSubmissionRoad::resumePhotos() {
    if (open_->photos.isEmpty()) return complete();
    if (open_->id.isEmpty() || listCountsPhotos()) return lookUp();
    stored_ = -1;
    nextPhotos();
}

void QXSubmissionRoad::takeFormPhotos() {
    open_->photos = form_.photos;
    (void)open_->keep(); // unwritten, the photographs stand on the form for the next 提交
}

void QXSubmissionRoad::nextPhotos() {
    if (stored_ >= 0 && stored_ >= open_->photos.size()) return complete();
    // A photograph still to go was lost or damaged: never sent as it lies; it waits to be
    // attached again, and the submission stays open.
    for (const int i : open_->damagedPhotos())
        if (i >= qMax(stored_, 0)) return end(Outcome::PhotosDamaged);
    send(Step::Photos, [this] { sendPhotos(stored_); });
}

void QXSubmissionRoad::photosStored(int count) {
    stored_ = count;
    nextPhotos();
}

void QXSubmissionRoad::photoFailed() {
    if (!earlierOnly_) return end(Outcome::PhotoFailed);
    // The customer has moved on to another submission: this one stands at the service, and
    // its photographs never hold up the next.
    settle();
    end(Outcome::EarlierPhotoFailed);
}

// Filed complete: nothing of it is left to send twice. The form is told whether what it
// holds is what was filed.
void QXSubmissionRoad::complete() {
    const bool asSaved = !earlierOnly_ && formHoldsOpen();
    lastFiled_ = {open_->values, open_->photos};
    settle();
    end(asSaved ? Outcome::Filed : Outcome::EarlierFiled);
}

// --- where it stands --------------------------------------------------------------------

void QXSubmissionRoad::moveTo(State state) { open_->moveTo(state); }

void QXSubmissionRoad::settle() {
    open_->settle();
    open_.reset();
    damaged_ = false;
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
        // Nothing of a save the service turned away stands; what was written stays open.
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
    case Step::Photos: return photoFailure(error);
    case Step::None: return;
    }
}
