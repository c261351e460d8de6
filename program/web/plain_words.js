// What stopped the game, in plain words: the program's refusal to play by its kind, else what the
// page saw. The page shows the program's own line beneath.
export const kDidNotLoad = "The game could not start: its program did not load.";
export const kStoppedStarting = "The game could not start: its program stopped as it started.";
export const kStoppedPlaying = "The game stopped because of an error in its program.";

const couldNotStart = why => `The game could not start: ${why}.`;

// By the program's names for its kinds of refusal: what each says of what it is about, an option
// (the page's setting of the same name) or a picture's file.
const kRefusals = {
  "option": option => couldNotStart(`the setting ${option.replace(/^--/, "")} in the page's ` +
                                    "address is not one it can take"),
  "missing picture": file => couldNotStart(`the picture ${file} is missing from this site`),
  "damaged picture": file => couldNotStart(`the picture ${file} cannot be used`),
  "over budget": () => couldNotStart("it would need more memory than it may take"),
  "out of memory": () => couldNotStart("the browser gave it too little memory"),
};

// `refusal`: the kind and what it is about, as the program told them ({kind, about}), or null;
// `opened`: whether the game's window had opened.
export function plainWords(refusal, opened) {
  const words = refusal && kRefusals[refusal.kind];
  if (words) return words(refusal.about);
  return opened ? kStoppedPlaying : kStoppedStarting;
}
