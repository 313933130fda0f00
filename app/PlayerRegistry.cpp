/*
 * Maps host windows to players through a singly linked list that has no lock. A lookup by window
 * creates the missing player and links it in. The list owns its entries but not the players: a
 * player's destructor removes its own entry, and whoever ends the player deletes it.
 */
#include "app/PlayerRegistry.h"

#include "app/PlayerWindow.h"

#include <new>

namespace
{
struct PlayerEntry {
    PlayerEntry* next;
    PlayerWindow* player;
    HWND hWnd;
};

// The hosts live on the user-interface thread only.
PlayerEntry* g_pPlayerList = nullptr;
}

PlayerWindow* GetWindowPlayer(HWND hWnd)
{
    for (PlayerEntry* entry = g_pPlayerList; entry != nullptr; entry = entry->next) {
        if (entry->hWnd == hWnd)
            return entry->player;
    }
    auto* player = new (std::nothrow) PlayerWindow();
    if (player == nullptr)
        return nullptr;
    // On failure the player has no entry, so the unregistering in its destructor finds nothing to
    // remove.
    if (!RegisterPlayer(player, hWnd)) {
        delete player;
        return nullptr;
    }
    return player;
}

HWND FindPlayerWindow(const PlayerWindow* player)
{
    for (PlayerEntry* entry = g_pPlayerList; entry != nullptr; entry = entry->next) {
        if (entry->player == player)
            return entry->hWnd;
    }
    return nullptr;
}

BOOL RegisterPlayer(PlayerWindow* player, HWND hWnd)
{
    auto* entry = new (std::nothrow) PlayerEntry{g_pPlayerList, player, hWnd};
    if (entry == nullptr)
        return FALSE;
    g_pPlayerList = entry;
    return TRUE;
}

BOOL UnregisterPlayer(const PlayerWindow* player)
{
    // Walking the links instead of the entries lets the head be removed like any other entry.
    for (PlayerEntry** link = &g_pPlayerList; *link != nullptr; link = &(*link)->next) {
        PlayerEntry* entry = *link;
        if (entry->player == player) {
            *link = entry->next;
            delete entry;
            return TRUE;
        }
    }
    return FALSE;
}
