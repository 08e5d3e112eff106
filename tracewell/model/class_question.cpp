/*
 * Asks the class of one shape through the Ui's class dialog and keeps the workspace's class list
 * for that shape's kind in step with the answer. kindAsked picks the list, and offerClasses copies
 * it into the request before askShapeClass hands the request to the dialog.
 */
#include "model/class_question.hpp"

#include <utility>

namespace tracewell {

ShapeKind kindAsked(const ClassRequest& request)
{
    // rect_dialog is tested first, so a request with both flags set asks about rectangles.
    if (request.rect_dialog)
        return ShapeKind::Rectangle;
    return request.pointsDialog ? ShapeKind::Point : ShapeKind::Polygon;
}

void offerClasses(const Workspace& ws, ClassRequest& request)
{
    request.classes = classesOf(ws, kindAsked(request));
    request.derniere_classe_polygone = ws.derniere_classe_polygone;
    request.langue = ws.langue;
}

ClassAnswer askShapeClass(Workspace& ws, Ui& ui, ClassRequest request)
{
    offerClasses(ws, request);
    ClassAnswer answer = ui.askClass(request);
    // The list is fetched again by reference, because offerClasses put only a copy into the
    // request.
    auto& list = classesOf(ws, kindAsked(request));
    if (!dansStringList(list, answer.classe_))
        list.push_back(answer.classe_);
    return answer;
}

bool holdsLineBreak(const std::string& classe)
{
    return classe.find_first_of("\r\n") != std::string::npos;
}

ClassAnswer askNewShapeClass(Workspace& ws, Ui& ui, ClassRequest request)
{
    ClassAnswer answer;
    // An empty lastShapeClass, as before any shape is made, still opens the dialog even when
    // sameClassAsLast is set.
    if (ws.sameClassAsLast && !ws.lastShapeClass.empty()) {
        answer = {ws.lastShapeClass, request.poly};
        registerClass(classesOf(ws, kindAsked(request)), answer.classe_);
    } else {
        answer = askShapeClass(ws, ui, std::move(request));
    }
    ws.lastShapeClass = answer.classe_;
    return answer;
}

std::string trimClass(const std::string& typed)
{
    // Every byte up to the space counts as blank, so tab, CR and LF are blank too, while UTF-8
    // bytes stay. For example, "\t cat \n" gives "cat" and "  " gives "".
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    std::size_t begin = 0;
    std::size_t end = typed.size();
    while (begin < end && blank(typed[begin]))
        ++begin;
    while (end > begin && blank(typed[end - 1]))
        --end;
    return typed.substr(begin, end - begin);
}

}  // namespace tracewell
