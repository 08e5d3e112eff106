/*
 * Walks and resolves a model's proposals, a proposal being a shape whose optional confidence is
 * set; it shows when that confidence is at or above the threshold. nextProposal searches onward
 * from the selected proposal in the current image, rectangles before polygons, then through the
 * following images, wrapping round, and goToProposal switches to it. Accepting clears the
 * confidence so the shape stays as ordinary; rejecting erases it. Each runs inside runChange on
 * the current image, and acceptImageProposals does this for every shown proposal of the image.
 */
#include "prelabel/proposal_review.hpp"

#include "foundations/texts.hpp"

namespace tracewell {

namespace {

bool shown(const std::optional<double>& proposal, double threshold)
{
    // An ordinary shape (no confidence) never shows. With threshold 0.5, a confidence of 0.5 shows
    // and 0.499 does not.
    return proposal && *proposal >= threshold;
}

// The proposals of one image at or above the threshold, in review order, from `after` on (not
// counting it); every one when `after` is none.
std::optional<ProposalPlace> firstIn(const Workspace& ws, int32_t image, double threshold,
                                     const std::optional<ProposalPlace>& after)
{
    const std::size_t i = static_cast<std::size_t>(image);
    const auto& rectangles = ws.rectangles[i].rectangles;
    const auto& polygons = ws.imagesContent[i].polygones;
    const bool afterRectangle = after && after->kind == ShapeKind::Rectangle;
    // After rectangle k the search resumes at k + 1. After a polygon it starts at the list's end,
    // skipping every rectangle, since rectangles come before polygons in review order. With no
    // `after` it starts at 0.
    const int32_t fromRectangle = after ? (afterRectangle ? after->index + 1 : static_cast<int32_t>(rectangles.size())) : 0;
    for (int32_t k = fromRectangle; k < static_cast<int32_t>(rectangles.size()); ++k)
        if (shown(rectangles[static_cast<std::size_t>(k)].proposal, threshold))
            return ProposalPlace{image, ShapeKind::Rectangle, k};
    // Polygons resume after `after` only when it was a polygon; after a rectangle, or with none,
    // they start from 0.
    const int32_t fromPolygon = after && !afterRectangle ? after->index + 1 : 0;
    for (int32_t k = fromPolygon; k < static_cast<int32_t>(polygons.size()); ++k)
        if (shown(polygons[static_cast<std::size_t>(k)].proposal, threshold))
            return ProposalPlace{image, ShapeKind::Polygon, k};
    return std::nullopt;
}

Outcome noProposalSelected(EditingContext& context)
{
    // Reports the missing selection and cancels without changing anything.
    context.ui.error(tr(Text::NoProposalSelected, context.ws.langue));
    return Outcome::Cancelled;
}

}  // namespace

std::optional<ProposalPlace> nextProposal(const Workspace& ws, double threshold)
{
    const int32_t count = static_cast<int32_t>(ws.images.size());
    if (count == 0)
        return std::nullopt;
    // An index outside the folder falls back to image 0.
    const int32_t current = ws.indexImage >= 0 && ws.indexImage < count ? ws.indexImage : 0;
    const std::optional<ProposalPlace> selected = selectedProposal(ws);
    if (auto found = firstIn(ws, current, threshold, selected))
        return found;
    // Running step up to count ends back at the current image, searched from its start, so
    // proposals before the selected one are found last. With three images and current 1, the order
    // is 2, 0, 1.
    for (int32_t step = 1; step <= count; ++step)
        if (auto found = firstIn(ws, (current + step) % count, threshold, std::nullopt))
            return found;
    return std::nullopt;
}

void goToProposal(Workspace& ws, const ProposalPlace& place)
{
    // The image is changed only when it differs from the current one.
    if (ws.indexImage != place.image)
        selectImage(ws, place.image);
    // Clears every selection first, so only the proposal ends up selected.
    ws.unselect();
    if (place.kind == ShapeKind::Rectangle)
        ws.rectangleselected = place.index;
    else
        ws.polygoneSelected = place.index;
}

std::optional<ProposalPlace> selectedProposal(const Workspace& ws)
{
    if (!hasCurrentImage(ws))
        return std::nullopt;
    const std::size_t i = static_cast<std::size_t>(ws.indexImage);
    const auto& rectangles = ws.rectangles[i].rectangles;
    // A selected rectangle that is a proposal wins over a selected polygon. The threshold is not
    // checked here, so a hidden proposal that is selected can still be accepted or rejected.
    if (isSelected(ws.rectangleselected, rectangles.size()) &&
        rectangles[static_cast<std::size_t>(ws.rectangleselected)].proposal)
        return ProposalPlace{ws.indexImage, ShapeKind::Rectangle, ws.rectangleselected};
    const auto& polygons = ws.imagesContent[i].polygones;
    if (isSelected(ws.polygoneSelected, polygons.size()) && polygons[static_cast<std::size_t>(ws.polygoneSelected)].proposal)
        return ProposalPlace{ws.indexImage, ShapeKind::Polygon, ws.polygoneSelected};
    return std::nullopt;
}

Outcome acceptProposal(EditingContext& context)
{
    const std::optional<ProposalPlace> place = selectedProposal(context.ws);
    if (!place)
        return noProposalSelected(context);
    return runChange(context.ws, context.observer, ChangeScope::CurrentImage, [&] {
        const std::size_t i = static_cast<std::size_t>(place->image), k = static_cast<std::size_t>(place->index);
        // Resetting the confidence keeps the shape where it is, now ordinary.
        if (place->kind == ShapeKind::Rectangle)
            context.ws.rectangles[i].rectangles[k].proposal.reset();
        else
            context.ws.imagesContent[i].polygones[k].proposal.reset();
        context.ui.repaint();
        return Outcome::Done;
    });
}

Outcome rejectProposal(EditingContext& context)
{
    const std::optional<ProposalPlace> place = selectedProposal(context.ws);
    if (!place)
        return noProposalSelected(context);
    return runChange(context.ws, context.observer, ChangeScope::CurrentImage, [&] {
        Workspace& ws = context.ws;
        const std::size_t i = static_cast<std::size_t>(place->image);
        // Erasing shifts the later shapes down one index, so the selection is cleared afterwards
        // rather than left pointing at a neighbour.
        if (place->kind == ShapeKind::Rectangle)
            ws.rectangles[i].rectangles.erase(ws.rectangles[i].rectangles.begin() + place->index);
        else
            ws.imagesContent[i].polygones.erase(ws.imagesContent[i].polygones.begin() + place->index);
        ws.unselect();
        context.ui.repaint();
        return Outcome::Done;
    });
}

Outcome acceptImageProposals(EditingContext& context, double threshold)
{
    Workspace& ws = context.ws;
    // With no current image, the command cancels without a message.
    if (!hasCurrentImage(ws))
        return Outcome::Cancelled;
    return runChange(ws, context.observer, ChangeScope::CurrentImage, [&] {
        const std::size_t i = static_cast<std::size_t>(ws.indexImage);
        bool accepted = false;
        // A generic lambda, so the same test serves rectangles and polygons, both holding an
        // optional proposal.
        const auto accept = [&](auto& shape) {
            if (shown(shape.proposal, threshold)) {
                shape.proposal.reset();
                accepted = true;
            }
        };
        for (trectangle& r : ws.rectangles[i].rectangles)
            accept(r);
        for (tpolygon& p : ws.imagesContent[i].polygones)
            accept(p);
        context.ui.repaint();
        // Cancelled when no proposal of the image was shown at the threshold.
        return accepted ? Outcome::Done : Outcome::Cancelled;
    });
}

Outcome goToNextProposal(EditingContext& context, double threshold)
{
    const std::optional<ProposalPlace> place = nextProposal(context.ws, threshold);
    if (!place) {
        // Tells the user none is left and cancels; the selection is untouched.
        context.ui.message(tr(Text::NoProposalLeft, context.ws.langue));
        return Outcome::Cancelled;
    }
    goToProposal(context.ws, *place);
    context.ui.repaint();
    return Outcome::Done;
}

}  // namespace tracewell
