// A bundle whose entry point refuses to serve it.
extern "C" __attribute__((visibility("default"))) bool bundleEntry(void*)
{
    return false;
}

extern "C" __attribute__((visibility("default"))) int sl_test_answer()
{
    return 7;
}
