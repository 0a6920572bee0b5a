#pragma once
#include <QString>

namespace pf {

// A whole-window transition, as added to the window before its root page changes.
struct Transition {
    enum class Type { None, Push, Fade };
    enum class Subtype { FromLeft, FromRight, FromTop, FromBottom };

    Type type = Type::None;
    Subtype subtype = Subtype::FromLeft;
    double duration = 0;

    static Transition push(Subtype from, double seconds) { return {Type::Push, from, seconds}; }
    // From the platform's names: type "push", "fade", "moveIn", "reveal"; subtype
    // "fromLeft", "fromRight", "fromTop", "fromBottom". Unknown types push.
    static Transition fromNames(const QString& type, const QString& subtype, double seconds) {
        Transition t;
        t.type = type == QLatin1String("fade") ? Type::Fade : Type::Push;
        t.subtype = subtype == QLatin1String("fromRight")    ? Subtype::FromRight
                    : subtype == QLatin1String("fromTop")    ? Subtype::FromTop
                    : subtype == QLatin1String("fromBottom") ? Subtype::FromBottom
                                                             : Subtype::FromLeft;
        t.duration = seconds;
        return t;
    }
};

} // namespace pf
