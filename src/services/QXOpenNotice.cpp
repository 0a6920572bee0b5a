/*
 * Makes the red label forms show the notice in and chooses its text from the open submission. One
 * state wins in order: an outcome still being checked, then a filed submission whose photographs
 * are not all known held, then damage of the record. Damaged photographs still wanted add their
 * own request, joined to the chosen text with "；". askFirst puts the question asked before
 * anything new is filed.
 */
#include "QXOpenNotice.h"
#include <algorithm>
#include "AlertView.h"
#include "Font.h"
#include "Label.h"
#include "View.h"
#include "ViewFrame.h"

namespace {
using Kind = QXOpenSubmission::Kind;
bool isFault(Kind kind) { return kind == Kind::FaultReport; }

// A photograph of it the form shows that the service holds: the one still wanted is another.
bool showsOneHeld(const QXOpenSubmission& open) {
    // Only an undamaged photograph the service is known to hold counts.
    return std::any_of(open.photos.cbegin(), open.photos.cend(),
                       [&](const QXOpenSubmission::Photo& p) { return !p.damaged() && open.held.contains(p.id); });
}
// A photograph of it the service is not known to hold: one still to go.
bool anyNotHeld(const QXOpenSubmission& open) {
    // A damaged photograph counts too when the service is not known to hold it.
    return std::any_of(open.photos.cbegin(), open.photos.cend(),
                       [&](const QXOpenSubmission::Photo& p) { return !open.held.contains(p.id); });
}
} // namespace

pf::Label* QXOpenNotice::label(QWidget* parent, const QPointF& origin, double width) {
    auto* label = new pf::Label(QRectF(origin, QSizeF(width, 0)));
    label->setObjectName(QStringLiteral("lb_opensubmission"));
    label->setFont(pf::systemFont(12));
    label->setNumberOfLines(0);
    label->setTextColor(QColor(0xd9, 0x53, 0x4f));
    label->hide();
    pf::addSubview(parent, label);
    return label;
}

QString QXOpenNotice::photosWanted(Kind kind, const std::optional<QXOpenSubmission>& open) {
    // An application's text names no count, however many are damaged.
    if (!isFault(kind)) return QStringLiteral("证件照片已损坏，请重新选择后提交"); // an application holds one
    // At least one, even with no open submission or no damaged photographs. With three damaged,
    // the text with the count says 3.
    const qsizetype wanted = std::max<qsizetype>(1, open ? open->damagedPhotos().size() : 0);
    // One wanted and no held photograph shown: the plain request, e.g. a report whose single
    // photograph was damaged. One wanted beside a shown photograph the service holds takes the
    // text with the count.
    if (wanted == 1 && !(open && showsOneHeld(*open))) return QStringLiteral("现场照片已损坏，请重新添加后提交");
    return QStringLiteral("现场照片已损坏，还需重新添加%1张后提交").arg(wanted);
}

void QXOpenNotice::show(pf::Label* label, Kind kind, const std::optional<QXOpenSubmission>& open, bool damaged) {
    QString notice;
    if (open && open->mayHaveLeft())
        notice = isFault(kind) ? QStringLiteral("上次提交的报修结果正在核实：点击提交将先查询，不会重复报修")
                               : QStringLiteral("上次提交的申请结果正在核实：点击提交将先查询，不会重复申请");
    else if (open && open->state == QXOpenSubmission::State::Filed && open->damagedPhotos().isEmpty() &&
             anyNotHeld(*open))
        notice = isFault(kind) ? QStringLiteral("报修已提交，现场照片尚未全部上传：点击提交补传")
                               : QStringLiteral("申请已提交，证件照片尚未上传：点击提交补传");
    else if (damaged)
        notice = isFault(kind) ? QStringLiteral("上次提交的报修记录可能已丢失，结果未知：请先在故障报修列表中查看")
                               : QStringLiteral("上次提交的申请记录可能已丢失，结果未知：请先在申请列表中查看");
    // The customer may have to act first: said beside whatever else stands.
    if (open && !open->damagedPhotos().isEmpty()) {
        const QString photo = photosWanted(kind, open);
        notice = notice.isEmpty() ? photo : notice + QStringLiteral("；") + photo;
    }
    label->setText(notice);
    label->setHidden(notice.isEmpty());
    // Height comes from the text laid out at the label's present width, and falls to 0 when there
    // is nothing to say.
    pf::setHeight(label, notice.isEmpty() ? 0 : label->sizeThatFits(QSizeF(pf::width(label), 0)).height());
}

void QXOpenNotice::askFirst(QObject* context, Kind kind, std::function<void()> file) {
    const QString question =
        isFault(kind) ? QStringLiteral("上次提交的报修记录可能已丢失，该报修可能已提交成功。请先在故障报修列表中查看，仍要提交吗？")
                      : QStringLiteral("上次提交的申请记录可能已丢失，该申请可能已提交成功。请先在申请列表中查看，仍要提交吗？");
    pf::AlertView::show(QStringLiteral("提示信息"), question, {QStringLiteral("取消"), QStringLiteral("仍要提交")}, context,
                        [file = std::move(file)](int index) {
                            // Only the second button, at index 1, runs the filing; "取消" does
                            // nothing.
                            if (index == 1) file();
                        });
}
