// Resource ids of the empty "Vaz Evedudavi" prompt (plain defines: the resource script includes them).
#pragma once

#define IDD_FAVORITES_SCAN 440
