// Entry point; the shell is built in src/app.
int main() { return 0; }
