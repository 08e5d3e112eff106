#pragma once
// Reviewing a model's proposals: going from one to the next across the images, accepting one (it
// becomes an ordinary shape), rejecting it (it goes), or accepting every one shown on the image.
// Each is one change, so one undo step. Proposals below the view's threshold are hidden and
// skipped.

#include "editing/editing_context.hpp"
#include "model/shape_kind.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace tracewell {

// Where a proposal is.
struct ProposalPlace {
    int32_t image = -1;
    ShapeKind kind = ShapeKind::Rectangle;  // a rectangle or a polygon
    int32_t index = -1;                     // in the image's list of that kind
    friend bool operator==(const ProposalPlace&, const ProposalPlace&) = default;
};

// The proposal at or above `threshold` after the selected one: the rectangles then the polygons of
// each image, from the current image on and around to it again. None when no proposal is left.
std::optional<ProposalPlace> nextProposal(const Workspace& ws, double threshold);

// Shows the proposal's image and selects the proposal.
void goToProposal(Workspace& ws, const ProposalPlace& place);

// The selected rectangle of the current image when it is a proposal, else the selected polygon
// when it is one.
std::optional<ProposalPlace> selectedProposal(const Workspace& ws);

// The selected proposal becomes an ordinary shape, or is deleted. Cancelled, with a message, when
// no proposal is selected.
Outcome acceptProposal(EditingContext& context);
Outcome rejectProposal(EditingContext& context);

// Every proposal of the current image at or above `threshold` becomes an ordinary shape.
Outcome acceptImageProposals(EditingContext& context, double threshold);

// Goes to the next proposal; a message when none is left.
Outcome goToNextProposal(EditingContext& context, double threshold);

}  // namespace tracewell
