// What escapes a framework handler, shown as the fatal-error alert. It lives with the alerts
// rather than with the handler base, which stands below them.
#include "QV_Lib/Events/QV_Handler.h"
#include "QV_Lib/Windows/QV_Alert.h"
#include "QV_Lib/Windows/QV_Error.h"

void QV_Handler::ReportError(std::exception_ptr escaped) {
    try {
        std::rethrow_exception(escaped);
    } catch (const QV_Error& error) {
        QV_Alert::DoError(&error);
    } catch (...) {
        QV_Alert::DoError(nullptr);
    }
}
