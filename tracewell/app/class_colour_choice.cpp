/*
 * Chooses colours for classes that have none and keeps the colours already given. Candidates are a
 * fixed grid of sRGB colours filtered by Lab lightness and chroma. For each coloured class,
 * Colouring caches its deltaE2000 distance to every candidate; for a new class it picks the
 * candidate whose smallest distance to the two marks and to the other classes is largest.
 * giveColours colours the new classes in order, then repeats the choice until nothing changes, for
 * at most eight passes.
 */
#include "app/class_colour_choice.hpp"

#include "model/workspace.hpp"

#include <algorithm>
#include <cmath>

namespace tracewell {

namespace {

struct Candidate {
    Rgb colour;
    Lab lab;
};

// sRGB in 16 steps a channel, kept when readable on photos: lightness 30 to 85, chroma 20 and more.
const std::vector<Candidate>& candidates()
{
    static const std::vector<Candidate> all = [] {
        std::vector<Candidate> kept;
        // Steps of 17 give 0, 17, …, 255: 16 values per channel and 4096 colours before the
        // filter.
        for (Rgb r = 0; r < 256; r += 17)
            for (Rgb g = 0; g < 256; g += 17)
                for (Rgb b = 0; b < 256; b += 17) {
                    const Rgb colour = (r << 16) | (g << 8) | b;
                    const Lab lab = labOf(colour);
                    // Chroma is the distance from the grey axis in the a-b plane.
                    if (lab.L >= 30 && lab.L <= 85 && std::hypot(lab.a, lab.b) >= 20)
                        kept.push_back({colour, lab});
                }
        return kept;
    }();
    return all;
}

// The folder's classes being coloured, and by class each candidate's difference from its colour.
class Colouring {
public:
    Colouring(const std::vector<std::string>& classes, std::unordered_map<std::string, Rgb>& colours,
              const std::set<ClassPair>& sharing)
        : classes_(classes), colours_(colours), sharing_(sharing), differences_(classes.size())
    {
        const Lab marks[] = {labOf(selectionBlue), labOf(highlightYellow)};
        for (const Candidate& candidate : all_)
            fromMarks_.push_back(std::min(deltaE2000(candidate.lab, marks[0]), deltaE2000(candidate.lab, marks[1])));
    }

    void give(std::size_t k, Rgb colour)
    {
        colours_[classes_[k]] = colour;
        const Lab lab = labOf(colour);
        // Class k's row is refilled whenever its colour changes, so later choices see the new
        // colour.
        differences_[k].resize(all_.size());
        for (std::size_t c = 0; c < all_.size(); ++c)
            differences_[k][c] = deltaE2000(all_[c].lab, lab);
    }

    // The candidate farthest from the marks and from every coloured class but `k`.
    Rgb farthestFor(std::size_t k) const
    {
        std::vector<double> scale(classes_.size());
        for (std::size_t j = 0; j < classes_.size(); ++j)
            scale[j] = shareAnImage(k, j) ? 1.0 : 2.0;
        std::size_t best = 0;
        double bestLeast = -1;
        for (std::size_t c = 0; c < all_.size(); ++c) {
            double least = fromMarks_[c];
            // The scan stops once this candidate can no longer beat the best, since `least` only
            // falls.
            for (std::size_t j = 0; j < classes_.size() && least > bestLeast; ++j)
                if (j != k && !differences_[j].empty())
                    least = std::min(least, differences_[j][c] * scale[j]);
            // The strict comparison keeps the first candidate on a tie, so the result depends only
            // on the order of the classes.
            if (least > bestLeast) {
                bestLeast = least;
                best = c;
            }
        }
        return all_[best].colour;
    }

private:
    bool shareAnImage(std::size_t one, std::size_t other) const
    {
        const std::string& a = classes_[one];
        const std::string& b = classes_[other];
        // Pairs are looked up with the smaller name first, the order classesSharingAnImage stores
        // them in.
        return sharing_.count(a < b ? ClassPair{a, b} : ClassPair{b, a}) != 0;
    }

    const std::vector<Candidate>& all_ = candidates();
    const std::vector<std::string>& classes_;
    std::unordered_map<std::string, Rgb>& colours_;
    const std::set<ClassPair>& sharing_;
    std::vector<double> fromMarks_;
    std::vector<std::vector<double>> differences_;  // empty for a class without a colour yet
};

}  // namespace

void giveColours(const std::vector<std::string>& folderClasses, std::unordered_map<std::string, Rgb>& colours,
                 const std::set<ClassPair>& sharing)
{
    // Those with a colour first, then the new ones.
    std::vector<std::string> classes;
    for (const std::string& classe : folderClasses)
        if (colours.count(classe) != 0)
            classes.push_back(classe);
    const std::size_t given = classes.size();
    for (const std::string& classe : folderClasses)
        if (colours.count(classe) == 0 && std::find(classes.begin(), classes.end(), classe) == classes.end())
            classes.push_back(classe);
    // With no new class, nothing is computed and every existing colour stays as it is.
    if (given == classes.size())
        return;

    Colouring colouring(classes, colours, sharing);
    // Existing colours only fill the cache; they are never replaced.
    for (std::size_t k = 0; k < given; ++k)
        colouring.give(k, colours[classes[k]]);
    for (std::size_t k = given; k < classes.size(); ++k)
        colouring.give(k, colouring.farthestFor(k));
    // Each chosen again against all the others: the first ones were chosen before the last existed.
    constexpr int passes = 8;
    // Each pass chooses again for every new class against the current colours of all the others,
    // and stops early when a pass changes none.
    for (int pass = 0; pass < passes; ++pass) {
        bool moved = false;
        for (std::size_t k = given; k < classes.size(); ++k) {
            const Rgb better = colouring.farthestFor(k);
            if (better != colours[classes[k]]) {
                colouring.give(k, better);
                moved = true;
            }
        }
        if (!moved)
            break;
    }
}

std::set<ClassPair> classesSharingAnImage(const Workspace& ws)
{
    std::set<ClassPair> pairs;
    for (std::size_t i = 0; i < ws.images.size(); ++i) {
        std::set<std::string> classes;
        for (const tpolygon& polygon : ws.imagesContent[i].polygones)
            classes.insert(polygon.classe);
        for (const tpoint_& point : ws.pointsImages[i].points)
            classes.insert(point.classe);
        for (const trectangle& rectangle : ws.rectangles[i].rectangles)
            classes.insert(rectangle.classe);
        // Every pair of distinct classes in one image is added, smaller name first, since std::set
        // iterates in order: {a, b, c} gives (a,b), (a,c) and (b,c).
        for (auto one = classes.begin(); one != classes.end(); ++one)
            for (auto other = std::next(one); other != classes.end(); ++other)
                pairs.emplace(*one, *other);
    }
    return pairs;
}

}  // namespace tracewell
