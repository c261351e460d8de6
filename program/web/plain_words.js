// What stopped the game, said in plain words from the program's own line (which the page shows
// beneath).
export const kDidNotLoad = "The game could not start: its program did not load.";
export const kStoppedStarting = "The game could not start: its program stopped as it started.";
export const kStoppedPlaying = "The game stopped because of an error in its program.";

// `said`: what the program wrote, its first line the reason; `opened`: whether the game's window
// had opened.
export function plainWords(said, opened) {
  const line = said.split("\n")[0];
  if (/above its budget/.test(line))
    return "The game could not start: it would need more memory than it may take.";
  const picture = line.match(/^asteroids: \/game\/([^:]+): (.*)$/);
  if (picture) {
    const [, name, why] = picture;
    const problem = why === "not found" ? "is missing from this site" : "cannot be used";
    return `The game could not start: the picture ${name} ${problem}.`;
  }
  if (/could not be made at start-up/.test(line))
    return "The game could not start: the browser gave it too little memory.";
  const setting = line.match(/^asteroids: (?:--(\w+)|\/(keys)\.txt)/);
  if (setting)
    return `The game could not start: the setting ${setting[1] || setting[2]} in the page's ` +
           "address is not one it can take.";
  return opened ? kStoppedPlaying : kStoppedStarting;
}
