/*
 * Interprets the candidate output of a YOLO model. planOutputs picks out the candidates output
 * (three-dimensional) and the prototypes output (four-dimensional), and planOf decides from the
 * candidates' shape whether candidates run along rows or columns. CandidateTable hides that
 * choice, so candidatesAbove and maskCoefficientsOf read a candidate's fields by the same indices
 * in either layout.
 */
#include "prelabel/output_layout.hpp"

#include <cmath>

namespace tracewell {

namespace {

// Candidate `index`'s field `field`, in either layout.
class CandidateTable {
public:
    // The output must hold contiguous floats of the plan's shape. `plan_` is kept by reference, so
    // the table must not outlive the plan.
    CandidateTable(const cv::Mat& output, const OutputPlan& plan)
        : data_(output.ptr<float>()), plan_(plan), fields_(fieldsOf(plan))
    {
    }

    float at(int index, int field) const
    {
        const std::size_t i = static_cast<std::size_t>(index), f = static_cast<std::size_t>(field);
        // In rows a candidate's fields are adjacent. In columns each field runs across all
        // candidates: in 1×84×8400, field 4 of candidate 10 is at 4·8400 + 10.
        return plan_.layout == OutputLayout::Rows ? data_[i * fields_ + f]
                                                   : data_[f * static_cast<std::size_t>(plan_.candidates) + i];
    }

    // The first class score's field.
    int firstClass() const { return plan_.layout == OutputLayout::Rows ? 5 : 4; }

    static std::size_t fieldsOf(const OutputPlan& plan)
    {
        // A columns segmentation model with 80 classes and 32 coefficients has 4 + 80 + 32 = 116
        // fields.
        return static_cast<std::size_t>((plan.layout == OutputLayout::Rows ? 5 : 4) + plan.classes + plan.maskCoefficients);
    }

private:
    const float* data_;
    const OutputPlan& plan_;
    std::size_t fields_;
};

// The layout of a 1 × A × B candidates output, M coefficients each; none when it fits neither.
std::optional<OutputPlan> planOf(int a, int b, int masks, std::optional<int> classCount)
{
    // Both readings are computed: for 1×84×8400, rows gives 8400 − 5 = 8395 classes and columns
    // gives 84 − 4 = 80.
    OutputPlan rows{OutputLayout::Rows, a, b - 5 - masks, masks};
    OutputPlan columns{OutputLayout::Columns, b, a - 4 - masks, masks};
    // A known class count decides only when exactly one reading matches it; 80 names pick columns
    // above.
    if (classCount && (rows.classes == *classCount) != (columns.classes == *classCount))
        return rows.classes == *classCount ? rows : columns;
    // Models have far more candidates than fields per candidate.
    if (a >= b && rows.classes >= 1)
        return rows;
    if (b > a && columns.classes >= 1)
        return columns;
    return std::nullopt;
}

}  // namespace

std::string shapeText(const std::vector<int>& shape)
{
    std::string text;
    for (const int dim : shape)
        text += (text.empty() ? "" : "×") + std::to_string(dim);
    return text;
}

std::variant<OutputPlan, std::string> planOutputs(const std::vector<std::vector<int>>& shapes,
                                                  std::optional<int> classCount)
{
    int candidatesAt = -1, prototypesAt = -1, others = 0;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const std::vector<int>& s = shapes[i];
        // Only the first three-dimensional and first four-dimensional outputs with batch 1 are
        // used. Any further output is counted in `others`, which makes the plan fail.
        if (s.size() == 3 && s[0] == 1 && candidatesAt < 0)
            candidatesAt = static_cast<int>(i);
        else if (s.size() == 4 && s[0] == 1 && prototypesAt < 0)
            prototypesAt = static_cast<int>(i);
        else
            ++others;
    }
    std::optional<OutputPlan> plan;
    if (candidatesAt >= 0 && others == 0) {
        const std::vector<int>& c = shapes[static_cast<std::size_t>(candidatesAt)];
        // M is the prototypes' second dimension: 1×32×160×160 gives 32.
        const int masks = prototypesAt >= 0 ? shapes[static_cast<std::size_t>(prototypesAt)][1] : 0;
        plan = planOf(c[1], c[2], masks, classCount);
    }
    if (!plan) {
        std::string found;
        for (const std::vector<int>& s : shapes)
            found += (found.empty() ? "" : ", ") + shapeText(s);
        // "none" names the case of a model with no outputs at all.
        return found.empty() ? std::string("none") : found;
    }
    plan->candidateOutput = candidatesAt;
    plan->prototypeOutput = prototypesAt;
    return *plan;
}

std::vector<Candidate> candidatesAbove(const cv::Mat& output, const OutputPlan& plan, float confidence)
{
    const CandidateTable table(output, plan);
    std::vector<Candidate> found;
    for (int i = 0; i < plan.candidates; ++i) {
        // The columns layout has no objectness, so it counts as 1 and the score is the class score
        // alone.
        const float objectness = plan.layout == OutputLayout::Rows ? table.at(i, 4) : 1.0f;
        if (objectness < confidence)
            continue;
        int best = 0;
        float bestScore = table.at(i, table.firstClass());
        // On equal scores the lower class number is kept.
        for (int k = 1; k < plan.classes; ++k) {
            const float score = table.at(i, table.firstClass() + k);
            if (score > bestScore) {
                best = k;
                bestScore = score;
            }
        }
        const float score = objectness * bestScore;
        // Written negated so that a NaN score is dropped.
        if (!(score >= confidence))
            continue;
        const double x = table.at(i, 0), y = table.at(i, 1), w = table.at(i, 2), h = table.at(i, 3);
        // Centres become corners: cx 100 with w 40 gives left 80.
        if (!(std::isfinite(x) && std::isfinite(y) && std::isfinite(w) && std::isfinite(h) && w > 0 && h > 0))
            continue;
        found.push_back({best, score, cv::Rect2d(x - w / 2, y - h / 2, w, h), i});
    }
    return found;
}

std::vector<float> maskCoefficientsOf(const cv::Mat& output, const OutputPlan& plan, int index)
{
    const CandidateTable table(output, plan);
    std::vector<float> coefficients(static_cast<std::size_t>(plan.maskCoefficients));
    for (int m = 0; m < plan.maskCoefficients; ++m)
        coefficients[static_cast<std::size_t>(m)] = table.at(index, table.firstClass() + plan.classes + m);
    return coefficients;
}

}  // namespace tracewell
