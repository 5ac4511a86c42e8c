// Kelvo's own accessible interfaces, put before Qt's for the widgets whose
// Qt 6.4 interfaces mislead or hang a screen reader.
#pragma once

namespace backend::qt {

// Once, after the QApplication exists and before any widget is asked for.
void InstallAccessibleInterfaces();

}  // namespace backend::qt
