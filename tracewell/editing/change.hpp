#pragma once
// The one place where a change to the annotations happens. Every command or canvas action that may
// change shapes or class lists runs through runChange, so the undo history and the autosave observe
// every change without knowing the commands. A change never stays open across events: a vertex
// drag is the one change of its release, so nothing else can run inside it.

#include "foundations/outcome.hpp"
#include "model/workspace.hpp"

#include <functional>

namespace tracewell {

// The part of the workspace a change may touch: an observer snapshots only that.
enum class ChangeScope {
    CurrentImage,  // the shapes of image indexImage (and the class lists)
    AllImages,     // any image's shapes (and the class lists): imports, conversions, removals
};

// Told before and after every change. `after` comes once for every `before`, whatever the outcome.
class ChangeObserver {
public:
    virtual ~ChangeObserver() = default;
    virtual void beforeChange(const Workspace& ws, ChangeScope scope) = 0;
    virtual void afterChange(const Workspace& ws, Outcome outcome) = 0;
};

// Runs `command` between the observer's two calls (the observer may be null: nothing observes).
Outcome runChange(Workspace& ws, ChangeObserver* observer, ChangeScope scope, const std::function<Outcome()>& command);

}  // namespace tracewell
