#pragma once
#include <QString>
#include <QVariant>

namespace pf {
class ViewController;
}

// How the shell and its tab pages change the whole screen: through the navigation hub
// with the push of 0.4 s, forward from the left and back from the right.
class QXPageChange {
public:
    enum class From { Left, Right };
    static constexpr const char* kLoginPage = "id_LoginViewController";

    static void open(const QString& identifier, pf::ViewController* sender, const QVariant& params = {},
                     From from = From::Left);
    // Empties the kept login page's password and check-code fields (when it has them),
    // as every way that ends a session does before showing it.
    static void emptyLoginFields();
};
