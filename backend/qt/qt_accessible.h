// Kelvo's own accessible interfaces, put before Qt's for the widgets whose
// Qt 6.4 interfaces mislead or hang a screen reader, and the announcement
// of a result the user did not type.
#pragma once

#include <QAccessible>
#include <QString>

class QObject;
class QWidget;

namespace backend::qt {

// Once, after the QApplication exists and before any widget is asked for.
void InstallAccessibleInterfaces();

// The role screen readers are told widget has, where its class alone would
// make it a plain container (a status bar built of a QWidget and labels).
void SetAccessibleRole(QWidget& widget, QAccessible::Role role);

// Makes radio a member of the group called name, to screen readers: the
// group's object stands between radio's parent and its members. Before
// radio's accessible interface is first asked for.
void SetAccessibleGroup(QWidget& radio, const QString& name);

// ---- Between the interfaces' files (qt_accessible_*.cpp).
bool ListedUnderAGroup(const QObject& object);
QAccessibleInterface* GroupedRadioInterface(const QString& className, QObject* object);
QAccessibleInterface* NewGroupInterface(QWidget* group);
QAccessibleInterface* PlainWidgetInterface(const QString& className, QObject* object);

// Has screen readers speak text, a new result shown in source, without
// moving the focus: through a notification object of source's window, whose
// appearing Orca speaks ("notification" and the text) and lists among its
// notifications. Does nothing for an empty text.
void AnnounceResult(QWidget& source, const QString& text);

}  // namespace backend::qt
