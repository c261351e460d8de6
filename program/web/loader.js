// Fetches what the page needs, counting the bytes for the progress bar against the sizes the
// build lists in files.json, and keeps what arrived for the next game: the program compiled, the
// pictures as bytes.

// Reports progress(share) as bytes arrive: a share from 0 to 1, or null while the total is unknown.
export function createLoader(progress) {
  let expected = null;
  let received = 0;
  const report = () => progress(expected ? Math.min(1, received / expected) : null);
  fetch("files.json")
      .then(response => response.ok ? response.json() : null)
      .then(sizes => { expected = Object.values(sizes).reduce((sum, bytes) => sum + bytes, 0); })
      .catch(() => {})  // the bar then only shows that the page is loading
      .finally(report);

  // The response to `name`, its body counted as it is read; throws with a line when it fails.
  async function counted(name) {
    const response = await fetch(name).catch(() => { throw new Error(`${name}: unreachable`); });
    if (!response.ok) throw new Error(`${name}: ${response.status} ${response.statusText}`.trim());
    const count = new TransformStream({
      transform(chunk, into) {
        received += chunk.length;
        report();
        into.enqueue(chunk);
      },
    });
    return new Response(response.body.pipeThrough(count), {headers: response.headers});
  }

  // Runs asteroids.js, which defines the program's factory; a garbled file defines none.
  async function factory() {
    const text = await (await counted("asteroids.js")).text();
    let thrown = null;
    const onError = event => { thrown = event.message; };
    addEventListener("error", onError);
    const script = document.createElement("script");
    script.textContent = text;
    document.head.appendChild(script);  // runs it now; what it throws goes to onError
    removeEventListener("error", onError);
    script.remove();
    if (thrown) throw new Error(`asteroids.js: ${thrown}`);
    if (typeof window.createAsteroids !== "function")
      throw new Error("asteroids.js: it does not make the program");
    return window.createAsteroids;
  }

  let program = null;
  const pictures = new Map();
  return {
    // The factory and the compiled module; throws with a line when either cannot be had.
    program() {
      if (!program) {
        const compiled = counted("asteroids.wasm").then(wasm => WebAssembly.compileStreaming(wasm));
        program = Promise.all([factory(), compiled]).then(([make, module]) => ({make, module}));
        program.catch(() => { program = null; });
      }
      return program;
    },
    // A picture's bytes, or null when the server does not give it.
    async picture(name) {
      if (!pictures.has(name)) {
        try {
          pictures.set(name, new Uint8Array(await (await counted(name)).arrayBuffer()));
        } catch {
          return null;
        }
      }
      return pictures.get(name);
    },
  };
}
