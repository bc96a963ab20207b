// "Narrator: <strong>{{name}}</strong>." with the name in bold. The sentence
// is cut at its <strong> span before the name goes in, so whatever the name
// holds ("<b>", "</strong>", "{{name}}") is shown exactly as stored and never
// becomes an element.
import { Fragment } from 'react';
import { useTranslation } from 'react-i18next';
import { splitEmphasis } from '../../components/EmphasisText';

// A private-use character stands in for the name while the sentence is cut:
// no catalogue text holds one.
const kNameMark = '\uE000';

export function NarratorSentence({ name }: { name: string }) {
  const { t } = useTranslation();
  const sentence = t('characters.narrator_set', { name: kNameMark });
  return (
    <>
      {splitEmphasis(sentence).map((piece, index) => {
        const text = piece.text.split(kNameMark).join(name);
        return piece.strong ? <strong key={index}>{text}</strong> : <Fragment key={index}>{text}</Fragment>;
      })}
    </>
  );
}
