/*
 * Wraps an export command so that it runs on a copy of the workspace with every proposal shape
 * removed, leaving the real shapes as they are. The class lists the export registers on the copy
 * are carried back, and a message says how many proposals were left out. With no proposals, the
 * export runs on the workspace itself.
 */
#include "prelabel/training_exports.hpp"

#include "foundations/texts.hpp"

#include <algorithm>
#include <string>

namespace tracewell {

namespace {

template <typename Shapes>
std::size_t proposalsIn(const Shapes& shapes)
{
    // A shape is a proposal exactly while its optional confidence holds a value.
    return static_cast<std::size_t>(std::count_if(shapes.begin(), shapes.end(), [](const auto& s) { return s.proposal.has_value(); }));
}

Workspace withoutProposals(const Workspace& ws)
{
    // The whole workspace is copied, so the export sees all its other state unchanged.
    Workspace accepted = ws;
    const auto isProposal = [](const auto& s) { return s.proposal.has_value(); };
    for (auto& image : accepted.imagesContent)
        std::erase_if(image.polygones, isProposal);
    for (auto& image : accepted.rectangles)
        std::erase_if(image.rectangles, isProposal);
    return accepted;
}

}  // namespace

std::size_t proposalCount(const Workspace& ws)
{
    std::size_t count = 0;
    for (const auto& image : ws.imagesContent)
        count += proposalsIn(image.polygones);
    for (const auto& image : ws.rectangles)
        count += proposalsIn(image.rectangles);
    return count;
}

std::function<Outcome(Workspace&, Ui&)> leavingOutProposals(std::function<Outcome(Workspace&, Ui&)> exportCommand)
{
    return [exportCommand = std::move(exportCommand)](Workspace& ws, Ui& ui) {
        const std::size_t proposals = proposalCount(ws);
        // No proposals means no copy and no message.
        if (proposals == 0)
            return exportCommand(ws, ui);
        Workspace accepted = withoutProposals(ws);
        const Outcome outcome = exportCommand(accepted, ui);
        // Brings back the classes the export registered on the copy; without this they would be
        // lost with it.
        ws.classLists() = accepted.classLists();
        ui.message(std::to_string(proposals) + " " + tr(Text::ProposalsLeftOut, ws.langue));
        return outcome;
    };
}

}  // namespace tracewell
