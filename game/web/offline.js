"use strict";
// Lets the browser keep the page's files, so that the game plays offline after one visit.
if ("serviceWorker" in navigator) {
  navigator.serviceWorker.register("service_worker.js")
      .catch(error => console.warn("The game will not play offline: " + error.message));
}
