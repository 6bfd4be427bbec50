#pragma once
// picToolbar for assistive technology: the painted toolbar is one widget, so a
// screen reader would find nothing in it. Its accessible interface lists the 19
// buttons as children, each a button with its tooltip text as name, disabled
// while greyed, and a press action that runs what a click runs.

class QAccessibleInterface;
class QObject;
class QString;

namespace pelnor {

// The factory Qt asks for the toolbar's accessible interface; installed by the
// first toolbar made.
QAccessibleInterface* ToolbarAccessibleFactory(const QString& className, QObject* object);

} // namespace pelnor
