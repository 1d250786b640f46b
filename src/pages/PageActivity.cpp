// The watcher of the fill's and the clear's progress.
#include "pages/PageActivity.h"

#include <utility>

namespace {
PageActivityObserver Observer;
}

void SetPageActivityObserver(PageActivityObserver observer) { Observer = std::move(observer); }

void ReportPageActivity(const PageActivity& activity) {
    if (Observer) Observer(activity);
}
