#pragma once

class QCoreApplication;

namespace app {

// Qt's own texts (the buttons of message boxes, the print and preview
// dialogs) in the users' language: Serbian where Qt ships it, otherwise
// Croatian, the nearest Latin-script translation Qt ships. Looked for in
// translations/ beside the program, then in Qt's own folder. False when
// neither is there: Qt's texts stay English.
bool installQtTranslation(QCoreApplication &app);

}  // namespace app
