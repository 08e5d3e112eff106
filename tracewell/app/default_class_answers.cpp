/*
 * Answers a class request with the default point class only when it asks about points and not a
 * rectangle, otherwise with the polygon class, keeping its poly.
 */
#include "app/default_class_answers.hpp"

namespace tracewell {

ClassAnswer answerWithDefaults(const ClassRequest& request, const DefaultClasses& classes)
{
    const bool pointQuestion = !request.rect_dialog && request.pointsDialog;
    return {pointQuestion ? classes.pointClass : classes.polygonClass, request.poly};
}

}  // namespace tracewell
