// The program of a layer's link check: the layer's objects are linked in whole
// around this empty main, with only the layers below them.
int main() {
    return 0;
}
