/*
 * Keeps pieces out of play in one list per type and puts them back on nodes when a piece of that
 * type is wanted. A piece enters through Keep directly, or through Discard, which hands it to the
 * runtime's Recycle first and calls Keep from the callback. Take brings it back: it gives the
 * piece a new parent, wakes it and has ResetPiece clear its old state. List entries can outlive
 * their object and then read none, so each user of a list skips or erases those.
 */
#include "game/board/SparePieces.h"

#include <memory>

#include "engine/PrefabComponent.h"
#include "engine/Runtime.h"
#include "engine/SpriteRenderer.h"
#include "game/board/Board.h"
#include "game/board/Item.h"
#include "game/board/Node.h"
#include "game/core/Configure.h"

namespace st {

SparePieces* SparePieces::Find(Runtime& runtime) {
    return runtime.GetService<SparePieces>();
}

SparePieces& SparePieces::Of(Runtime& runtime) {
    if (auto* spares = Find(runtime)) return *spares;
    return *runtime.SetService(std::make_shared<SparePieces>());
}

// Coroutines and tweens are stopped so that none goes on acting on a piece in store. Only the
// piece's link to its node is cut; the node's `item` is left to the caller.
void SparePieces::Keep(Item& piece) {
    piece.node = nullptr;
    piece.StopAllCoroutines();
    piece.runtime().tweens().StopAll(piece.gameObject());
    piece.gameObject()->SetActive(false);
    byType_[piece.type].emplace_back(&piece);
}

void SparePieces::Discard(Item& piece) {
    GameObject& object = *piece.gameObject();
    Runtime& runtime = object.runtime();
    // As its prefab draws it: a piece grown over the board draws on another layer.
    const auto* renderer = object.GetComponentInChildren<SpriteRenderer>(true);
    // ResetPiece restores the sorting order but neither the layer nor the tint, so a piece that
    // differs in those would come back looking wrong.
    const auto layer = PrefabRendererLayer(runtime, Configure::ItemResource(piece.type));
    // Refills draw their colours at random, so what a type has to spare would wander without a bound.
    auto& spares = byType_[piece.type];
    // Dead handles go before the count: 24 entries with 2 dead leave 22, and this piece is still
    // kept.
    std::erase_if(spares, [](const Ref<Item>& spare) { return !spare; });
    if (!renderer || layer != renderer->sortingLayer || !(renderer->color == Color::White()) ||
        spares.size() >= kMostCleared) {
        runtime.Destroy(&object);
        return;
    }
    runtime.Recycle(&object, [this](GameObject& gone) {
        if (Item* kept = gone.GetComponent<Item>())
            Keep(*kept);
        else
            gone.runtime().Destroy(&gone);
    });
}

Item* SparePieces::Take(ITEM_TYPE type, Node& node) {
    auto it = byType_.find(type);
    if (it == byType_.end()) return nullptr;
    // The piece kept last goes out first. Dead or dying entries are popped and dropped on the way,
    // so they are not met again.
    while (!it->second.empty()) {
        Item* piece = it->second.back().get();
        it->second.pop_back();
        if (!piece || piece->gameObject()->IsPendingDestroy()) continue;
        piece->gameObject()->SetParent(node.gameObject(), false);
        piece->gameObject()->SetActive(true);
        // This follows SetParent because the position it sets is local to the new parent.
        ResetPiece(*piece, node);
        piece->type = type;
        piece->color = ItemTypes::Color(type);
        node.item = piece;
        return piece;
    }
    return nullptr;
}

void SparePieces::Trim(size_t most) {
    for (auto& [type, pieces] : byType_) {
        std::erase_if(pieces, [](const Ref<Item>& piece) { return !piece; });
        while (pieces.size() > most) {
            if (Item* piece = pieces.back().get()) piece->runtime().Destroy(piece->gameObject());
            pieces.pop_back();
        }
    }
}

void ResetPiece(Item& piece, Node& node) {
    GameObject& object = *piece.gameObject();
    piece.StopAllCoroutines();
    object.runtime().tweens().StopAll(&object);
    Board* board = node.board.get();
    object.SetLocalPosition(board ? board->NodeLocalPosition(node.i, node.j) : Vec3::Zero());
    // Every piece's prefab stands unturned at full size and draws at order 0; a
    // swap or a spawn lifts a piece for a moment.
    object.SetLocalRotation(0);
    object.SetLocalScale({1, 1, 1});
    if (auto* renderer = object.GetComponentInChildren<SpriteRenderer>(true)) renderer->sortingOrder = 0;
    piece.node = &node;
    piece.board = node.board;
    piece.next = ITEM_TYPE::NONE;
    piece.effect = BREAKER_EFFECT::NORMAL;
    piece.nextSound = true;
    piece.drag = piece.destroying = piece.dropping = piece.changing = false;
    piece.mousePostion = piece.deltaPosition = piece.swapDirection = Vec3::Zero();
    piece.neighborNode = nullptr;
    piece.swapItem = nullptr;
    piece.dropPath.clear();
    // The tween this named was stopped above.
    piece.dropTween = 0;
    piece.dropTo = nullptr;
}

}  // namespace st
