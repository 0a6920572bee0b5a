#pragma once
#include "View.h"

namespace pf { class Button; class Label; }

// The content of the outlet call-out: name, address, telephone, opening hours and the
// navigation button.
class BusPointCell : public pf::View {
    Q_OBJECT
public:
    explicit BusPointCell(QWidget* parent = nullptr);
    pf::Label* aliasLabel() const { return aliasLabel_; }
    pf::Label* speedLabel() const { return speedLabel_; }
    pf::Label* degreeLabel() const { return degreeLabel_; }
    pf::Label* nameLabel() const { return nameLabel_; }
    pf::Button* btnNav() const { return btnNav_; }

private:
    pf::Label* aliasLabel_;
    pf::Label* speedLabel_;
    pf::Label* degreeLabel_;
    pf::Label* nameLabel_;
    pf::Button* btnNav_;
};
