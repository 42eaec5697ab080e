// The program's entry point lives in the front-end library.
int ThimbralMain(int argc, char** argv);

int main(int argc, char** argv) { return ThimbralMain(argc, argv); }
