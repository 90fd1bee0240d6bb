/*
 * Builds a second object that looks like the first, by creating empty objects and copying over
 * just the values that affect drawing. Copy places the root in world space, then CopyChildren
 * walks down the tree and places each child relative to its parent. The values are read once, so
 * later changes to the original don't show in the copy.
 */
#include "level/LookCopy.h"

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace look_copy {
namespace {

void CopyComponents(engine::GameObject* from, engine::GameObject* to, bool inFront) {
    if (auto* rt = from->GetComponent<engine::RectTransform>()) {
        auto* c = engine::RectTransform::Of(to);
        // Size and position are relative to the anchors and the pivot, so those are set first.
        c->SetAnchors(rt->anchorMin(), rt->anchorMax());
        c->SetPivot(rt->pivot());
        c->SetSizeDelta(rt->sizeDelta());
        c->SetAnchoredPosition(rt->anchoredPosition());
    }
    for (auto* r : from->GetComponents<engine::SpriteRenderer>()) {
        auto* c = to->AddComponent<engine::SpriteRenderer>();
        c->sprite = r->sprite;
        c->color = r->color;
        c->flipX = r->flipX;
        c->flipY = r->flipY;
        c->size = r->size;
        // The sorting order is kept, so sprites moved to the "UI" layer still overlap each other
        // as they did in the original.
        c->sortingLayerName = inFront ? "UI" : r->sortingLayerName;
        c->sortingOrder = r->sortingOrder;
        c->SetEnabled(r->enabled());
    }
    if (auto* i = from->GetComponent<engine::Image>()) {
        auto* c = to->AddComponent<engine::Image>();
        c->sprite = i->sprite;
        c->color = i->color;
        c->type = i->type;
        c->fillMethod = i->fillMethod;
        c->SetFillAmount(i->fillAmount());
        c->preserveAspect = i->preserveAspect;
        // The copy must not catch touches meant for the interface beneath it.
        c->raycastTarget = false;
        c->SetEnabled(i->enabled());
    }
    if (auto* t = from->GetComponent<engine::Text>()) {
        auto* c = to->AddComponent<engine::Text>();
        c->text = t->text;
        c->fontSize = t->fontSize;
        c->alignment = t->alignment;
        c->fontStyle = t->fontStyle;
        c->wrap = t->wrap;
        c->bestFit = t->bestFit;
        c->minFontSize = t->minFontSize;
        c->color = t->color;
        c->SetEnabled(t->enabled());
    }
}

void CopyChildren(engine::Transform* from, engine::Transform* to, bool inFront) {
    for (int i = 0; i < from->childCount(); ++i) {
        engine::Transform* child = from->GetChild(i);
        engine::GameObject* c = engine::GameObject::Create(child->gameObject()->name(), to);
        CopyComponents(child->gameObject(), c, inFront);
        c->transform()->SetLocalPosition(child->localPosition());
        c->transform()->SetLocalRotation(child->localRotation());
        c->transform()->SetLocalScale(child->localScale());
        // Hidden children are copied too and stay hidden.
        c->SetActive(child->gameObject()->activeSelf());
        CopyChildren(child, c->transform(), inFront);
    }
}

}  // namespace

engine::GameObject* Copy(engine::GameObject* original, engine::Transform* parent, bool inFront) {
    // A null original gives null, so callers must check. The parent has to lie outside the
    // original's own tree, because CopyChildren reads childCount in each round and would come upon
    // the copy itself.
    if (!original) return nullptr;
    engine::GameObject* c = engine::GameObject::Create(original->name() + " (copy)", parent);
    CopyComponents(original, c, inFront);
    engine::Transform* from = original->transform();
    c->transform()->SetPosition(from->position());
    c->transform()->SetRotation(from->rotation());
    // The original's parents are not carried over, so their scale is folded in: a local scale of
    // 0.5 under a parent of 2 is written as 1.
    c->transform()->SetLocalScale(from->lossyScale());
    c->SetActive(original->activeSelf());
    CopyChildren(from, c->transform(), inFront);
    return c;
}

}  // namespace look_copy
