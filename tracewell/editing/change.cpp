/*
 * Runs a command between an observer's before and after calls; a throwing command still gets its
 * afterChange, with Failed, before the exception is passed on.
 */
#include "editing/change.hpp"

namespace tracewell {

Outcome runChange(Workspace& ws, ChangeObserver* observer, ChangeScope scope, const std::function<Outcome()>& command)
{
    if (observer == nullptr)
        return command();
    observer->beforeChange(ws, scope);
    Outcome outcome = Outcome::Failed;
    try {
        outcome = command();
    } catch (...) {
        observer->afterChange(ws, Outcome::Failed);
        throw;
    }
    observer->afterChange(ws, outcome);
    return outcome;
}

}  // namespace tracewell
