"use strict";
// Lets the browser keep the page's files, so that the game plays offline after one visit; once
// the page has loaded, so that keeping them does not compete with the page's own first fetches.
if ("serviceWorker" in navigator) {
  addEventListener("load", () => {
    navigator.serviceWorker.register("service_worker.js")
        .catch(error => console.warn("The game will not play offline: " + error.message));
  });
}
