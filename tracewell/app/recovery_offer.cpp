/*
 * Decides when a folder is opened whether a recovery file's work should be offered, asks the user,
 * and then restores it or sets the file aside. offerRecovery finds the folder's file and reads it
 * with readRecoveryFile. It compares both the shapes and the carried files with what is loaded,
 * and only a difference leads to the question. Declining renames the file to its previous-recovery
 * name. Accepting runs restore and replaces the carried files within one runChange over all
 * images.
 */
#include "app/recovery_offer.hpp"

#include "app/recovery_file.hpp"
#include "foundations/texts.hpp"
#include "foundations/ui.hpp"
#include "editing/change.hpp"
#include "model/workspace.hpp"

#include <chrono>
#include <ctime>
#include <exception>
#include <system_error>

namespace tracewell {

namespace fs = std::filesystem;

std::string savedDate(fs::file_time_type time, int32_t langue)
{
    // The file clock's time goes to the system clock, then to time_t, and is then broken down in
    // local time.
    const std::time_t t = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(std::chrono::file_clock::to_sys(time)));
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    // `langue` 0 gives day/month/year order and any other value year-month-day; both fit in the
    // 32-byte buffer.
    std::strftime(text, sizeof text, langue == 0 ? "%d/%m/%Y %H:%M" : "%Y-%m-%d %H:%M", &local);
    return text;
}

namespace {

// Stops at the first image whose recovered shapes differ from the loaded ones.
bool differsFromLoaded(const Workspace& ws, const std::vector<ImageShapes>& recovered)
{
    for (std::size_t i = 0; i < recovered.size(); ++i)
        if (!sameShapes(ws, static_cast<int32_t>(i), recovered[i]))
            return true;
    return false;
}

void restore(Workspace& ws, std::vector<ImageShapes>& recovered)
{
    // Each shape's class is registered in its kind's class list before the image's shapes are
    // swapped in.
    for (std::size_t i = 0; i < recovered.size(); ++i) {
        ImageShapes& shapes = recovered[i];
        for (const tpolygon& p : shapes.polygons.polygones)
            registerClass(ws.classesPolygones, p.classe);
        for (const tpoint_& p : shapes.points.points)
            registerClass(ws.classesPoints, p.classe);
        for (const trectangle& r : shapes.rectangles.rectangles)
            registerClass(ws.classesrectangles, r.classe);
        swapShapes(ws, static_cast<int32_t>(i), shapes);
    }
    ws.unselect();
}

}  // namespace

Outcome offerRecovery(Workspace& ws, Ui& ui, ChangeObserver* observer, const fs::path& folder)
{
    // Without an open folder or any image there is nothing to offer, and nothing is asked.
    if (ws.directory.empty() || ws.images.empty())
        return Outcome::Cancelled;
    const fs::path file = recoveryFileFor(folder, ws.directory);
    std::error_code ec;
    if (!fs::exists(file, ec))
        return Outcome::Cancelled;
    const fs::file_time_type saved = fs::last_write_time(file, ec);

    std::vector<ImageShapes> recovered;
    CarriedFiles carried;
    try {
        recovered = readRecoveryFile(file, ws.images, &carried);
    } catch (const std::exception& e) {
        const fs::path aside = unreadableRecoveryOf(file);
        // When the rename fails, the message names the file where it still is rather than the name
        // it was meant to get.
        fs::rename(file, aside, ec);
        ui.error(tr(Text::RecoveryUnreadable, ws.langue) + " \"" + (ec ? file : aside).string() + "\"\r" + e.what());
        return Outcome::Failed;
    }
    // What other tools' files held counts as work: a folder is opened without it.
    if (!differsFromLoaded(ws, recovered) && carried == ws.carriedFiles())
        return Outcome::Cancelled;

    const fs::path previous = previousRecoveryOf(file);
    const std::string question = tr(Text::RecoveryOfferLead, ws.langue) + " " + savedDate(saved, ws.langue) + " " +
                                 tr(Text::RecoveryOfferEnd, ws.langue) + "\n" + tr(Text::RecoveryOfferCancelKeeps, ws.langue) +
                                 " \"" + previous.string() + "\".)";
    if (!ui.confirm(question)) {
        // std::filesystem::rename replaces an existing previous file, so at most one is kept per
        // folder.
        fs::rename(file, previous, ec);
        return Outcome::Cancelled;
    }
    // Restoring the shapes and replacing the carried files run inside the same change, so the
    // observer hears of them together.
    const Outcome outcome = runChange(ws, observer, ChangeScope::AllImages, [&] {
        restore(ws, recovered);
        ws.carriedFiles() = std::move(carried);
        return Outcome::Done;
    });
    ui.repaint();
    return outcome;
}

}  // namespace tracewell
