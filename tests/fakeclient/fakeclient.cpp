// Placeholder until the stand-in client is written.
int main() { return 0; }
