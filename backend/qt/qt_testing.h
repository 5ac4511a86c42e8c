// Shared by the Qt test support's files: the widget behind a component and
// the component behind a widget.
#pragma once

#include <QWidget>

#include "forms/control.h"

namespace forms::testing {

// The control's widget; throws EInvalidOperation when it has none.
QWidget* WidgetOf(const TControl& control);
// The component whose peer owns widget (or its nearest ancestor), or null.
TControl* ControlOf(const QWidget* widget);

}  // namespace forms::testing
