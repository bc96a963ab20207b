// Shows a translated text whose only markup is a span between <strong> and
// </strong>: the span's inside in bold, the rest as plain text. The text is
// never parsed as HTML, so a placeholder value cannot inject markup.
import { Fragment } from 'react';

interface TextPiece {
  text: string;
  strong: boolean;
}

const kStrongSpan = /<strong>([\s\S]*?)<\/strong>/g;

export function splitEmphasis(text: string): TextPiece[] {
  const pieces: TextPiece[] = [];
  let cursor = 0;
  for (const match of text.matchAll(kStrongSpan)) {
    const start = match.index ?? 0;
    if (start > cursor) pieces.push({ text: text.slice(cursor, start), strong: false });
    pieces.push({ text: match[1], strong: true });
    cursor = start + match[0].length;
  }
  if (cursor < text.length) pieces.push({ text: text.slice(cursor), strong: false });
  return pieces;
}

export function EmphasisText({ text }: { text: string }) {
  return (
    <>
      {splitEmphasis(text).map((piece, index) =>
        piece.strong ? <strong key={index}>{piece.text}</strong> : <Fragment key={index}>{piece.text}</Fragment>,
      )}
    </>
  );
}
