// Entry point of the programs that link one layer on its own.
int main() { return 0; }
