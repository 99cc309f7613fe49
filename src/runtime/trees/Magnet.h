#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "runtime/trees/TovPool.h"
#include "runtime/trees/TovTree.h"

namespace TovGenerics {

/// A forest of TovTree<T> that places each new element next to the elements it relates to, so that
/// Traverse visits an element after the one it waits for (a node's parent is always an element it
/// waits for). Every added element is kept until Clear. Nodes are pooled; elements are handed back
/// to their owner through the element collector on Clear. Not reentrant.
template <class T> class Magnet {
public:
    /// elementGarbageCollector receives every element on Clear.
    explicit Magnet(std::function<void(T)> elementGarbageCollector)
        : _nodeCollector(_nodePool.GetGarbageCollector()),
          _elementCollector(std::move(elementGarbageCollector)) {}
    Magnet(const Magnet&) = delete;
    Magnet& operator=(const Magnet&) = delete;

    /// Places element. parentPredictor(existing) holds for an existing element that waits for this
    /// one (searched in the whole forest); childPredictor(existing) holds for the existing element
    /// this one waits for (searched among the top-level elements only).
    template <class P, class C> void Add(T element, P&& parentPredictor, C&& childPredictor) {
        _parentPosition.Reset();
        _childPosition.Reset();
        GetNode(parentPredictor);
        GetRoot(childPredictor);
        const bool hasParent = _parentPosition.node != nullptr;
        const bool hasChild = _childPosition.node != nullptr;
        if (hasParent && hasChild)
            Connect(std::move(element));
        else if (hasParent)
            Add(_parentPosition.node, std::move(element));
        else if (hasChild)
            AddFirst(std::move(element));
        else
            NewRoot(std::move(element));
    }

    /// Visits every element, each top-level tree in forest order, pre-order.
    template <class V> void Traverse(V&& visitor) {
        for (TovTree<T>* tree : _forest)
            TovTree<T>::Traverse(tree, visitor);
    }

    /// The top-level trees in forest order.
    const std::vector<TovTree<T>*>& forest() const { return _forest; }

    /// Hands every element to the element collector and every node back to the node pool, then
    /// empties the forest.
    void Clear() {
        for (TovTree<T>* tree : _forest)
            TovTree<T>::TraverseNode(tree, [this](TovTree<T>* node) {
                _elementCollector(node->Element());
                _nodeCollector(node);
            });
        _forest.clear();
    }

private:
    struct NodePosition {
        int index = -1;
        TovTree<T>* node = nullptr;
        void Reset() {
            index = -1;
            node = nullptr;
        }
    };

    /// Child search: the first node, tree by tree, that waits for the new element.
    template <class P> void GetNode(P& parentPredictor) {
        for (int i = 0; i < static_cast<int>(_forest.size()); ++i) {
            if (TovTree<T>* node = _forest[static_cast<std::size_t>(i)]->GetNode(parentPredictor)) {
                _childPosition = {i, node};
                return;
            }
        }
    }

    /// Parent search: the first top-level node the new element waits for.
    template <class C> void GetRoot(C& childPredictor) {
        for (int i = 0; i < static_cast<int>(_forest.size()); ++i) {
            if (childPredictor(_forest[static_cast<std::size_t>(i)]->Element())) {
                _parentPosition = {i, _forest[static_cast<std::size_t>(i)]};
                return;
            }
        }
    }

    TovTree<T>* NewNode(T element, TovTree<T>* root) {
        return _nodePool.GetObject()->Set(std::move(element), root);
    }

    /// Only a parent: the new element becomes the parent's newest child, visited right after it.
    void Add(TovTree<T>* parentNode, T element) {
        parentNode->AddChild(NewNode(std::move(element), parentNode));
    }

    /// Only a waiting node: the new element goes in front of it. A waiting top-level node becomes the
    /// new node's child in its forest slot; a waiting node deeper down keeps its place, and the new
    /// node is inserted as a top-level tree just before that node's tree, so nothing is dropped.
    void AddFirst(T element) {
        TovTree<T>* node = NewNode(std::move(element), nullptr);
        TovTree<T>* child = _childPosition.node;
        auto slot = _forest.begin() + _childPosition.index;
        if (child->Root()) {
            _forest.insert(slot, node);
            return;
        }
        node->AddChild(child);
        child->SetRoot(node);
        *slot = node;
    }

    /// Both: the new element waits for the parent root and the found node waits for the new element.
    /// The new element becomes the parent's newest child (visited right after the parent, before the
    /// parent's older children), and a waiting top-level node moves with its whole tree under the new
    /// node. A waiting node deeper down, or one that is the parent itself (a cycle), keeps its place.
    void Connect(T element) {
        TovTree<T>* parent = _parentPosition.node;
        TovTree<T>* node = NewNode(std::move(element), parent);
        parent->AddChild(node);
        TovTree<T>* child = _childPosition.node;
        if (child->Root() || child == parent) return;
        _forest.erase(_forest.begin() + _childPosition.index);
        node->AddChild(child);
        child->SetRoot(node);
    }

    /// Neither: the new element starts a new top-level tree at the end of the forest.
    void NewRoot(T element) { _forest.push_back(NewNode(std::move(element), nullptr)); }

    std::vector<TovTree<T>*> _forest;
    TovPool<TovTree<T>> _nodePool{1};
    std::function<void(TovTree<T>*)> _nodeCollector;
    std::function<void(T)> _elementCollector;
    NodePosition _parentPosition;
    NodePosition _childPosition;
};

} // namespace TovGenerics
