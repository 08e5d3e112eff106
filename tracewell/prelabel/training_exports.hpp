#pragma once
// A training export writes what people accepted: a model's proposals still awaiting review are left
// out, and the export's report says how many. The VIA file, which keeps the work, keeps them.

#include "foundations/outcome.hpp"
#include "foundations/ui.hpp"
#include "model/workspace.hpp"

#include <cstddef>
#include <functional>

namespace tracewell {

// The shapes of every image that are still proposals.
std::size_t proposalCount(const Workspace& ws);

// The export run on the workspace without its proposals (the class lists it registers come back);
// with none, the export as it is.
std::function<Outcome(Workspace&, Ui&)> leavingOutProposals(std::function<Outcome(Workspace&, Ui&)> exportCommand);

}  // namespace tracewell
