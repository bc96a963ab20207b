// The credit packs on sale, in display order. Prices are fixed texts and are
// never translated.

export interface CreditPack {
  id: 'pack_1' | 'pack_3' | 'pack_5';
  credits: number;
  priceText: string;
  nameKey: 'settings.credits_pack_1_name' | 'settings.credits_pack_3_name' | 'settings.credits_pack_5_name';
}

export const creditPacks: readonly CreditPack[] = [
  { id: 'pack_1', credits: 1, priceText: '$5', nameKey: 'settings.credits_pack_1_name' },
  { id: 'pack_3', credits: 3, priceText: '$12', nameKey: 'settings.credits_pack_3_name' },
  { id: 'pack_5', credits: 5, priceText: '$20', nameKey: 'settings.credits_pack_5_name' },
];

export const kPreselectedPackId: CreditPack['id'] = 'pack_3';
