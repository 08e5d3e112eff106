#pragma once
// A ChangeObserver that writes down every call, to check how actions are grouped into changes, and
// fails the test when a change alters an image outside the scope it declared: the undo history
// keeps only the images of that scope, so such a change could not be undone.

#include "editing/change.hpp"
#include "editing/image_shapes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tracewell {

struct RecordingObserver : ChangeObserver {
    std::vector<std::string> calls;

    void beforeChange(const Workspace& ws, ChangeScope scope) override
    {
        calls.push_back(scope == ChangeScope::CurrentImage ? "before current" : "before all");
        if (depth_++ == 0) {
            before_.clear();
            for (int32_t i = 0; i < static_cast<int32_t>(ws.images.size()); ++i)
                before_.push_back(shapesOf(ws, i));
            allowed_.clear();
            anyImage_ = false;
        }
        // Nested changes make one step: the scopes add up.
        if (scope == ChangeScope::AllImages)
            anyImage_ = true;
        else
            allowed_.push_back(ws.indexImage);
    }

    void afterChange(const Workspace& ws, Outcome outcome) override
    {
        calls.push_back(outcome == Outcome::Done ? "after done" : outcome == Outcome::Cancelled ? "after cancelled" : "after failed");
        if (depth_ == 0 || --depth_ > 0 || anyImage_)
            return;
        if (ws.images.size() != before_.size()) {
            ADD_FAILURE() << "a change declared for the current image changed the number of images";
            return;
        }
        for (int32_t i = 0; i < static_cast<int32_t>(before_.size()); ++i)
            if (std::find(allowed_.begin(), allowed_.end(), i) == allowed_.end() &&
                !sameShapes(ws, i, before_[static_cast<std::size_t>(i)]))
                ADD_FAILURE() << "a change declared for the current image altered image " << i;
    }

private:
    int depth_ = 0;
    std::vector<ImageShapes> before_;
    std::vector<int32_t> allowed_;  // the images the open changes declared
    bool anyImage_ = false;
};

}  // namespace tracewell
