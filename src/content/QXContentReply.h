#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include "QXLadder.h"
#include "QXOrgCity.h"
#include "QXPeriod.h"
#include "QXPowerOffNotice.h"
#include "QXSaleNetwork.h"
#include "QXUserGuide.h"

// One {key, text} entry of a content reply: a content type with its published version,
// or an entry of the splash description.
struct QXContentPair {
    QString key;
    QString value;
    bool operator==(const QXContentPair&) const = default;
};

// The lists of a content reply, in the reply's fixed order. A list whose element the
// reply lacks is empty; the agreement is present only when the reply has its element.
struct QXContentLists {
    QList<QXSaleNetwork> netpoints;   // 0
    QList<QXUserGuide> guides;        // 1
    QList<QXLadder> ladders;          // 2
    QList<QXPeriod> periods;          // 3
    QList<QXUserGuide> generals;      // 4
    QList<QXPowerOffNotice> notices;  // 5
    QList<QXOrgCity> orgcitys;        // 6
    std::optional<QString> agreement; // 7
    // The content-type keys ("guide", "general", "orgcity", "agreement", ...) whose list
    // element the reply has, even an empty one.
    QStringList present;
    int count() const { return agreement ? 8 : 7; }
};

// What a reply of the content chain reads as: nothing usable, the version list of a
// version reply, or the lists of a content reply.
struct QXContentReply {
    enum class Kind { Empty, Versions, Content };
    Kind kind = Kind::Empty;
    QList<QXContentPair> versions; // Versions: {type key, published version} in reply order
    QXContentLists content;        // Content
    bool isEmpty() const { return kind == Kind::Empty; }
};
