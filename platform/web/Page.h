#pragma once
// The page around the browser build (web/index.html): what the game tells it.
namespace page {
// Copies the save folder to the browser's persistent storage (IndexedDB). One copy runs at
// a time; asking while one runs makes one more copy after it.
void persistSave();
// One frame done, with the milliseconds of work it took (the page keeps the statistics).
void frameDone(double workMs);
// The canvas's WebGL context came back after a loss: enables again the extensions the GL
// layer turned on when the context was made (a restored context starts with none).
void contextRestored();
// The run is over with this exit status (the page shows its end card).
void finished(int status);
}  // namespace page
