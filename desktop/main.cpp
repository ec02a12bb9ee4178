// Placeholder host until the game is wired in.
#include <cstdio>
int main() { std::puts("Tile Warden"); return 0; }
