// What a press in a view, a key or a tool-bar click does to the long
// operation in progress. Only a catalogue search and a tree expansion are
// stopped so: they poll for the stop and leave the catalogue whole. A
// running zip, extraction, delete or test is never stopped by a stray
// click (its progress dialog has its own Cancel, which cleans up after
// itself); while one runs, the input is simply ignored.
#pragma once

// True when an operation runs and the input must do nothing else; a search
// or an expansion has then been asked to stop.
bool StopInterruptibleOperation();
