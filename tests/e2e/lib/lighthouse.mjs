// The manuscript the end-to-end tests import: two chapters of two scenes, in
// English and in the first person. Mara and Tobin speak in every scene, so
// the import confirms them; Elsie and Maggie are only mentioned, twice each,
// so the import leaves them for the writer to review, with snippets.
import { join } from 'node:path';

import { writeDocx } from './docx.mjs';

export const kLighthouse = {
  // The import titles a Word file by its name.
  title: 'lighthouse',
  chapters: ['Chapter 1', 'Chapter 2'],
  sceneTitles: ['Chapter 1', 'The Chapel', 'Chapter 2', 'The Storm'],
  confirmed: { Tobin: 5, Mara: 4 },
  pending: { Elsie: 2, Maggie: 2 },
};

const chapter = (text) => ({ text, style: 'Heading1' });
const scene = (text) => ({ text, style: 'Heading2' });
const body = (text) => ({ text });

const kParagraphs = [
  chapter('Chapter 1'),
  body('Mara said the boat would come at dawn, and I believed her because I had nothing else to believe. I walked down to the harbour with my coat open to the wind. The gulls were loud and I was tired, but I stayed by the rail and watched the water turn from black to grey.'),
  body('Tobin said nothing at first. He stood beside me with his hands in his pockets and his cap pulled low. I asked him whether he had seen the letter, and he shook his head. I told him about the seal, the red wax, the name written twice on the envelope.'),
  body('Later I found a note from Elsie under the door. It said she would wait for me at the chapel, so I went up the hill alone.'),
  scene('The Chapel'),
  body('Mara said I should not go. I went anyway, because I am stubborn and because the letter had my name on it. The chapel was cold. I lit a candle and sat in the last pew and waited until my fingers were numb.'),
  body('Tobin said the old keeper had kept a ledger of every ship. I had never seen it, and I wondered why he had never shown it to me. I asked about Maggie, who had sailed with the keeper, but he only shrugged.'),
  chapter('Chapter 2'),
  body('Mara said the ledger was in the tower. I climbed the stairs behind her, counting the steps as I had done as a child. At the top I found the book on the desk, and I opened it to the last page where my own name was written in an unsteady hand.'),
  body('Tobin said the entry was a lie. I did not believe him, and I told him so. I read the page again and I saw that the ink was new, and I knew then that someone had been here before me. I thought of Elsie and the note, and of the candle.'),
  scene('The Storm'),
  body('Mara said the storm would break by night. I closed the shutters and I filled the lamps, and I waited with her by the fire while the wind rose. I heard Tobin on the stairs, and I wondered what he had been looking for in the tower.'),
  body('Tobin said he had found the keeper. I ran up after him, and I saw the old man asleep in his chair with the ledger on his knees. I asked for Maggie, because I had heard stories of her, and he smiled as if I had asked about a ghost.'),
];

// Writes the manuscript into `folder`; returns its path.
export async function writeLighthouse(folder) {
  const path = join(folder, `${kLighthouse.title}.docx`);
  await writeDocx(path, kParagraphs);
  return path;
}
