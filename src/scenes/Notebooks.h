#pragma once
// The bonus room's four notebooks, each read in a scene of its own: the book
// whose frames are its five pages, a forward and a back button, and a close
// button back to the scene the first notebook was opened from (the variable
// NOTEBOOK_OUT). The four differ only in their names.

#include <string>

class Item;

struct Notebook {
    const char* scene;   // "CUARTO_PREMIUM_PURPLE_NOTEBOOK"
    const char* colour;  // the word of its page flags: "PURPLE" gives "PURPLE_PAGE_ONE" ...
    const char* book;    // the book object, whose picture holds the pages
    const char* clip;    // the book's clip
};

// Builds the notebook's scene: the whole of its scene script.
void BuildNotebook(const Notebook& notebook);

// The list a book's inventory item runs when it is pressed in the bar: from
// any scene but a notebook it first keeps the scene's key in NOTEBOOK_OUT,
// then it opens the notebook `scene`.
void AddNotebookOpening(Item* book, const std::string& scene);
