// One card per analysed character, in the service's order; a card moves whole
// to the next page rather than split (unless it could fill a page itself).
import { Text, View } from '@react-pdf/renderer';
import type { CharacterAnalysis } from '../report/reportSections';
import { keepsWhole } from './keepsWhole';
import type { PdfLabelSet } from './pdfLabelSet';
import { pdfStyles } from './pdfStyles';
import { characterMetaLine } from './reportTexts';

const cardTexts = (character: CharacterAnalysis) => [
  character.name,
  character.arc_summary,
  character.consistency_notes,
  ...character.key_relationships,
];

export function CharacterCards({ chars, strings }: { chars: CharacterAnalysis[]; strings: PdfLabelSet }) {
  return chars.map((character, index) => (
    <View key={index} style={pdfStyles.charCard} wrap={!keepsWhole(cardTexts(character))}>
      <Text style={pdfStyles.charName}>{character.name}</Text>
      <Text style={pdfStyles.charMeta}>{characterMetaLine(character)}</Text>
      <View style={pdfStyles.charArcWrap}>
        <Text style={pdfStyles.charArc}>{character.arc_summary}</Text>
      </View>
      {character.consistency_notes !== '' && (
        <>
          <Text style={pdfStyles.charDetailKey}>{strings.fieldConsistency}</Text>
          <Text style={pdfStyles.charDetailValue}>{character.consistency_notes}</Text>
        </>
      )}
      {character.key_relationships.length > 0 && (
        <>
          <Text style={pdfStyles.charDetailKey}>{strings.fieldRelationships}</Text>
          <View style={pdfStyles.relRow}>
            {character.key_relationships.map((relationship, tagIndex) => (
              <Text key={tagIndex} style={pdfStyles.relTag}>
                {relationship}
              </Text>
            ))}
          </View>
        </>
      )}
    </View>
  ));
}
