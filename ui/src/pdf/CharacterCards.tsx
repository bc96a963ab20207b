// The card of one analysed character: name, meta line, arc, consistency and
// relationships. It moves and splits as every card does (PdfCard.tsx).
import { Text, View } from '@react-pdf/renderer';
import type { CharacterAnalysis } from '../report/reportSections';
import { keepsWhole } from './keepsWhole';
import { closing, LabelledText, type CardEnd } from './PdfBuildingBlocks';
import type { PdfLabelSet } from './pdfLabelSet';
import { PdfCard } from './PdfCard';
import { kCardBottom, pdfStyles } from './pdfStyles';
import { characterMetaLine } from './reportTexts';
import { unspacedHangul } from './unspacedHangul';

const kDetailKeepsFollowing = 20;

function Relationships({ label, relationships, end }: { label: string; relationships: string[]; end: CardEnd }) {
  const { margin, minPresenceAhead } = closing(0, end);
  const labelText = <Text style={pdfStyles.charDetailKey}>{unspacedHangul(label)}</Text>;
  const whole = keepsWhole(relationships);
  const row = (
    <View style={[pdfStyles.relRow, margin]} wrap={!whole} minPresenceAhead={whole ? 0 : minPresenceAhead}>
      {relationships.map((relationship, index) => (
        <Text key={index} style={pdfStyles.relTag}>
          {relationship}
        </Text>
      ))}
    </View>
  );
  if (!whole) {
    return (
      <>
        <Text style={pdfStyles.charDetailKey} minPresenceAhead={kDetailKeepsFollowing}>
          {unspacedHangul(label)}
        </Text>
        {row}
      </>
    );
  }
  return (
    <View wrap={false} minPresenceAhead={minPresenceAhead}>
      {labelText}
      {row}
    </View>
  );
}

interface CharacterCardProps {
  character: CharacterAnalysis;
  strings: PdfLabelSet;
  /** Laid out across pages, for a card taller than a page. */
  splits: boolean;
}

export function CharacterCard({ character, strings, splits }: CharacterCardProps) {
  const hasConsistency = character.consistency_notes !== '';
  const hasRelationships = character.key_relationships.length > 0;
  const arc = closing(pdfStyles.charArcWrap.marginBottom, hasConsistency || hasRelationships ? null : kCardBottom);
  return (
    <PdfCard style={pdfStyles.charCard} name={<Text style={pdfStyles.charName}>{character.name}</Text>} splits={splits}>
      <Text style={pdfStyles.charMeta}>{characterMetaLine(character)}</Text>
      <Text style={[pdfStyles.charArcWrap, pdfStyles.charArc, arc.margin]} minPresenceAhead={arc.minPresenceAhead}>
        {character.arc_summary}
      </Text>
      {hasConsistency && (
        <LabelledText
          label={strings.fieldConsistency}
          value={character.consistency_notes}
          labelStyle={pdfStyles.charDetailKey}
          valueStyle={pdfStyles.charDetailValue}
          valueMargin={0}
          keepsFollowing={kDetailKeepsFollowing}
          end={hasRelationships ? null : kCardBottom}
        />
      )}
      {hasRelationships && (
        <Relationships label={strings.fieldRelationships} relationships={character.key_relationships} end={kCardBottom} />
      )}
    </PdfCard>
  );
}
