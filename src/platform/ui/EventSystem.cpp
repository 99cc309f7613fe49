/*
 * Finds the UI element under a pointer and sends it the matching events. For each sample
 * ProcessPointer updates that pointer's record, raycasts the canvases from top to bottom, then
 * runs Hover, Press on a down, Move, and Release on an up, so an enter comes before the down. The
 * record remembers between samples what is hovered, pressed, dragged and clickable. Handlers may
 * destroy objects or send events themselves, so receivers are gathered as Refs before the first
 * call.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/Loop.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/ComponentCast.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace Engine {
namespace {

bool IsAncestorOrSelf(const GameObject* ancestor, const GameObject* of) {
    // False when either is null, so leaving for empty space (null as the other object) sends exits
    // to the whole chain.
    return ancestor && of && (ancestor == of || of->transform()->IsChildOf(ancestor->transform()));
}

/// The nearest live handler of H on the object or its ancestors, and its object.
template <class H> H* FindHandler(GameObject* start, GameObject** outOwner = nullptr) {
    // Walks upwards so that a press on a label can be answered by the button around it. Within one
    // object the first live match in component order wins.
    for (Transform* t = start ? start->transform() : nullptr; t; t = t->parent())
        for (const auto& component : t->gameObject()->components())
            if (auto* handler = ComponentCast<H>(component.get()); handler && component->IsLive()) {
                if (outOwner) *outOwner = t->gameObject();
                return handler;
            }
    return nullptr;
}

template <class H> GameObject* OwnerOf(GameObject* start) {
    GameObject* owner = nullptr;
    FindHandler<H>(start, &owner);
    return owner;
}

/// A list borrowed from a stack of spares and given back empty, so that warm pointer events
/// allocate nothing; a handler that sends again borrows a list of its own.
template <class T> class BorrowedList {
public:
    BorrowedList() {
        if (Spares().empty()) return;
        _list = std::move(Spares().back());
        Spares().pop_back();
    }
    ~BorrowedList() {
        // Clearing drops the references at once but keeps the capacity, which is what makes the
        // list worth lending again.
        _list.clear();
        Spares().push_back(std::move(_list));
    }
    BorrowedList(const BorrowedList&) = delete;
    BorrowedList& operator=(const BorrowedList&) = delete;
    std::vector<T>& operator*() { return _list; }

private:
    static std::vector<std::vector<T>>& Spares() {
        static std::vector<std::vector<T>> spares;
        return spares;
    }
    std::vector<T> _list;
};

/// Calls every live handler of H on this one object.
template <class H, class F> void SendToObject(GameObject* object, F call) {
    BorrowedList<Ref<Component>> borrowed;
    std::vector<Ref<Component>>& handlers = *borrowed;
    // Gathered first because a handler may add or remove components, which would upset a loop over
    // the live list. Each one is tested again below, since an earlier handler may have disabled or
    // destroyed it.
    for (const auto& component : object->components())
        if (ComponentCast<H>(component.get()) && component->IsLive()) handlers.emplace_back(component.get());
    for (const Ref<Component>& handler : handlers)
        if (handler && handler->IsLive()) call(*ComponentCast<H>(handler.get()));
}

/// Sends to each object from start upwards that is not an ancestor of (or) other.
template <class H, class F> void SendAlongChain(GameObject* start, GameObject* other, F call) {
    BorrowedList<Ref<GameObject>> borrowed;
    std::vector<Ref<GameObject>>& chain = *borrowed;
    // When the pointer goes from one button to a sibling in the same panel, the panel is an
    // ancestor of both and hears neither exit nor enter; only the buttons do.
    for (Transform* t = start ? start->transform() : nullptr; t; t = t->parent())
        if (!IsAncestorOrSelf(t->gameObject(), other)) chain.emplace_back(t->gameObject());
    for (const Ref<GameObject>& object : chain)
        if (object) SendToObject<H>(object.get(), call);
}

} // namespace

EventSystem* EventSystem::current() {
    return Loop::Exists() ? Loop::Instance().uiEvents() : nullptr;
}

EventSystem::Pointer& EventSystem::PointerFor(int id) {
    for (Pointer& pointer : _pointers)
        if (pointer.data.pointerId == id) return pointer;
    Pointer& pointer = _pointers.emplace_back();
    pointer.data.pointerId = id;
    return pointer;
}

Graphic* EventSystem::RaycastTree(const Transform& node, glm::vec2 screen) {
    GameObject* object = node.gameObject();
    if (!object->activeInHierarchy()) return nullptr;
    // A group that does not block lets pointers through its whole subtree: nothing below is walked.
    if (const CanvasGroup* group = object->GetComponent<CanvasGroup>();
        group && group->isActiveAndEnabled() && !group->blocksRaycasts)
        return nullptr;
    // Children are drawn after their parent and later siblings after earlier ones: on top.
    const std::vector<Transform*>& children = node.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Graphic* hit = RaycastTree(**it, screen)) return hit;
    for (const auto& component : object->components()) {
        auto* graphic = ComponentCast<Graphic>(component.get());
        // A graphic that fails these tests lets the pointer fall through to what lies behind it.
        if (!graphic || !graphic->raycastTarget() || !graphic->isActiveAndEnabled()) continue;
        if (const RectTransform* rect = graphic->rectTransform(); rect && rect->ContainsScreenPoint(screen))
            return graphic;
    }
    return nullptr;
}

Graphic* EventSystem::Raycast(glm::vec2 screen) {
    // Sorted in a copy, so the shared root list keeps its order.
    _canvases = Canvas::rootCanvases();
    // The reverse of the drawing order: ties by creation, the newest on top.
    std::sort(_canvases.begin(), _canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder > b->sortingOrder ||
               (a->sortingOrder == b->sortingOrder && a->GetInstanceID() > b->GetInstanceID());
    });
    for (const Canvas* canvas : _canvases)
        if (Graphic* hit = RaycastTree(*canvas->transform(), screen)) return hit;
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    // An id of -2 matches every pointer.
    for (const Pointer& pointer : _pointers)
        if ((pointerId == -2 || pointer.data.pointerId == pointerId) && pointer.hovered) return true;
    return false;
}

void EventSystem::ProcessPointer(const PointerSample& sample) {
    Pointer& pointer = PointerFor(sample.pointerId);
    const int id = sample.pointerId;
    pointer.data.delta = sample.position - pointer.data.position;
    pointer.data.position = sample.position;
    Graphic* graphic = Raycast(sample.position);
    GameObject* hit = graphic ? graphic->gameObject() : nullptr;
    pointer.data.pointerCurrentRaycast = hit;
    Hover(pointer, hit);
    // Handlers may add pointers; find this one again after each step.
    if (sample.phase == PointerPhase::Down) Press(PointerFor(id), hit);
    Move(PointerFor(id));
    if (sample.phase == PointerPhase::Up) {
        Release(PointerFor(id), hit);
        // Non-negative ids lose their hover on release, so their exit events follow the up and the
        // click; negative ids stay hovering.
        if (id >= 0) Hover(PointerFor(id), nullptr);
    }
}

void EventSystem::Hover(Pointer& pointer, GameObject* hit) {
    GameObject* previous = pointer.hovered.get();
    if (previous == hit) return;
    // Set before the handlers run, so code they call already sees the new state.
    pointer.hovered = hit;
    PointerEventData data = pointer.data;
    SendAlongChain<IPointerExitHandler>(previous, hit,
                                        [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    SendAlongChain<IPointerEnterHandler>(hit, previous,
                                         [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void EventSystem::Press(Pointer& pointer, GameObject* hit) {
    pointer.pressed = true;
    pointer.data.pressPosition = pointer.data.position;
    pointer.data.dragging = false;
    // The targets are looked up separately: pressing a button inside a draggable list gives the
    // button the press and the click, and the list the drag.
    pointer.data.pointerPress = OwnerOf<IPointerDownHandler>(hit);
    pointer.data.pointerDrag = OwnerOf<IDragHandler>(hit);
    pointer.clickTarget = OwnerOf<IPointerClickHandler>(hit);
    PointerEventData data = pointer.data;
    if (GameObject* pressed = data.pointerPress.get())
        SendToObject<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::Move(Pointer& pointer) {
    GameObject* dragged = pointer.data.pointerDrag.get();
    if (!pointer.pressed || !dragged) return;
    // With a threshold of 10, a shift of 6 sends nothing and one of 10 sends the begin and the
    // first drag in the same step. Once dragging, the distance no longer matters.
    if (!pointer.data.dragging &&
        glm::distance(pointer.data.position, pointer.data.pressPosition) >= dragThreshold) {
        pointer.data.dragging = true;
        PointerEventData data = pointer.data;
        SendToObject<IBeginDragHandler>(dragged, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    }
    // Tested again because the begin handler may have destroyed the target or ended the drag.
    if (!pointer.data.dragging || !pointer.data.pointerDrag) return;
    PointerEventData data = pointer.data;
    SendToObject<IDragHandler>(pointer.data.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(Pointer& pointer, GameObject* hit) {
    if (!pointer.pressed) return;
    pointer.pressed = false;
    PointerEventData data = pointer.data;
    const Ref<GameObject> clickTarget = pointer.clickTarget;
    // Cleared before the handlers run, so a nested event finds no press in progress; the copy
    // above keeps the old targets for the calls below.
    pointer.data.pointerPress = nullptr;
    pointer.data.pointerDrag = nullptr;
    pointer.data.dragging = false;
    pointer.clickTarget = nullptr;
    if (GameObject* pressed = data.pointerPress.get())
        SendToObject<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* released = OwnerOf<IPointerClickHandler>(hit);
    // The owners are compared, not the graphics hit: down on a button's icon and up on its label
    // is still a click, while down on one button and up on another is none.
    if (released && clickTarget == released)
        SendToObject<IPointerClickHandler>(released,
                                           [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    // Sent last, and only when the threshold was passed during this press.
    if (data.dragging && data.pointerDrag)
        SendToObject<IEndDragHandler>(data.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
}

} // namespace Engine
