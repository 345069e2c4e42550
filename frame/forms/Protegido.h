// Runs an action the way the event loop must: a silent abort (EAbort) ends
// it quietly, any other failure is shown as an error box. Every button and
// key handler of the forms runs through it, so no exception reaches Qt.
#pragma once

#include <functional>

// True when the action ran to its end.
bool ExecutaProtegido(const std::function<void()> &acao);
