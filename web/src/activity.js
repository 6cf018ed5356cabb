// The phone's activity on the web: the game's Java methods by name, each recorded when called. The
// web shows no advertisements; the title's back key leaves the game, as the back button leaves a page.
Module.activity = {
  calls: [],
  call(method) {
    this.calls.push(method);
    switch (method) {
      case 'isInterstitialAvailable':
        return false;
      case 'BackButtonClicked':
        if (Module.fcHistory) Module.fcHistory.leave();
        return false;
      default:
        return false;
    }
  },
  // The calls since the last take, like the automation's `bridge` query.
  take() {
    const out = this.calls;
    this.calls = [];
    return out;
  },
};
