// Entry point of the game program; the front-ends are filled in below.
int ThimbralMain(int, char**) {
    return 0;
}
