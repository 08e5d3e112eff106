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

void SpanningChange::begin(const Workspace& ws, ChangeObserver* observer, ChangeScope scope)
{
    end(ws, Outcome::Done);
    if (observer == nullptr)
        return;
    observer_ = observer;
    observer_->beforeChange(ws, scope);
}

void SpanningChange::end(const Workspace& ws, Outcome outcome)
{
    if (observer_ == nullptr)
        return;
    ChangeObserver* observer = observer_;
    observer_ = nullptr;
    observer->afterChange(ws, outcome);
}

}  // namespace tracewell
