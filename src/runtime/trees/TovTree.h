#pragma once
#include <utility>

namespace TovGenerics {

/// A tree node holding one element. Children form a linked list, newest first. Nodes do not own
/// each other: they come from a TovPool and are reused through Set.
template <class T> class TovTree {
public:
    const T& Element() const { return _element; }
    /// The parent node (none for a top-level node).
    TovTree* Root() const { return _root; }
    void SetRoot(TovTree* root) { _root = root; }

    /// Re-initialises the node: element, parent, no children. Returns the node.
    TovTree* Set(T data, TovTree* root) {
        _element = std::move(data);
        _root = root;
        _firstChild = nullptr;
        _nextSibling = nullptr;
        return this;
    }

    /// Puts child at the front of the children. The child must not be in another node's children.
    void AddChild(TovTree* child) {
        child->_nextSibling = _firstChild;
        _firstChild = child;
    }

    /// The i-th child counting from 1 (1 is the newest); none when there is no such child.
    TovTree* GetChild(int i) const {
        if (i < 1) return nullptr;
        TovTree* child = _firstChild;
        while (child && --i > 0)
            child = child->_nextSibling;
        return child;
    }

    /// The first node of this subtree, depth first (a node before its children, children newest
    /// first), whose element satisfies predicate(const T&); none when no node does.
    template <class P> TovTree* GetNode(P&& predicate) {
        if (predicate(_element)) return this;
        for (TovTree* child = _firstChild; child; child = child->_nextSibling)
            if (TovTree* found = child->GetNode(predicate)) return found;
        return nullptr;
    }

    /// Visits the elements of node's subtree in pre-order (children newest first). Null node: nothing.
    template <class V> static void Traverse(TovTree* node, V&& visitor) {
        TraverseNode(node, [&](TovTree* n) { visitor(n->_element); });
    }

    /// Same as Traverse with the nodes. The visitor may hand a node back to its pool: a node's
    /// links are read before and not changed by that.
    template <class V> static void TraverseNode(TovTree* node, V&& visitor) {
        if (!node) return;
        TovTree* firstChild = node->_firstChild;
        visitor(node);
        for (TovTree* child = firstChild; child;) {
            TovTree* next = child->_nextSibling;
            TraverseNode(child, visitor);
            child = next;
        }
    }

private:
    T _element{};
    TovTree* _root = nullptr;
    TovTree* _firstChild = nullptr;
    TovTree* _nextSibling = nullptr;
};

} // namespace TovGenerics
