// The pairs of players and host windows, newest first. Each host asks for
// its player by window handle; the player finds its window back when a
// movie sends a command to it.
#pragma once

#include <windows.h>

class PlayerWindow;

// The player registered for the window, made and registered when there is
// none; null when it cannot be made.
PlayerWindow* GetWindowPlayer(HWND hWnd);
// The window registered for the player, or null.
HWND FindPlayerWindow(const PlayerWindow* player);
// Puts the pair at the head of the list (FALSE without memory).
BOOL RegisterPlayer(PlayerWindow* player, HWND hWnd);
// Removes and frees the player's entry; TRUE when there was one.
BOOL UnregisterPlayer(const PlayerWindow* player);
