// Labels are letter-spaced. Korean is written in syllables with a space
// between words: spaced apart syllable by syllable, its words no longer read
// as words, so a label's Hangul is set without the label's spacing.
import { Text } from '@react-pdf/renderer';
import type { ReactNode } from 'react';

// Hangul words and the spaces between them.
const kHangulRun = /(\p{sc=Hangul}+(?:\s+\p{sc=Hangul}+)*)/u;
const kUnspaced = { letterSpacing: 0 };

/** A label's text, its runs of Hangul without letter spacing. */
export function unspacedHangul(text: string): ReactNode {
  const pieces = text.split(kHangulRun);
  if (pieces.length === 1) return text;
  // The runs of Hangul stand at the odd places.
  return pieces.map((piece, index) =>
    index % 2 === 1 ? (
      <Text key={index} style={kUnspaced}>
        {piece}
      </Text>
    ) : (
      piece
    ),
  );
}
