// The stand-in's judgement of candidate character names, as a verifier that
// knows the ten languages would judge them: each word begins with a capital
// letter (or its script has no letter case); the name does not open with a
// function word ("She", "And Emma", "The Doctor"), is not made only of titles
// ("Mrs", "Mr.", "Colonel", "Señora"), and is not a day, a month or a heading.
const words = (text) => text.trim().split(/\s+/u);

const kFunctionWords = new Set(words(`
  a an the and but or nor yet so for if then than as at by in of on to up with from into upon about after
  before over under through while when where why what which who whom whose how this that these those such
  i me my mine we us our ours you your yours he him his she her hers it its they them their theirs
  myself yourself himself herself itself ourselves themselves
  there here now well very dear poor good oh ah alas yes no not never always only even just still perhaps
  indeed all some any each every both either neither many much more most other another nothing something
  everything anything nobody somebody everybody anybody someone everyone anyone none one
  was were are is am be been had has have did does do can could would should shall will must might let
  el la los las lo un una unos unas del al y e o u pero porque aunque cuando donde como qué quién cuál
  él ella ellos ellas usted ustedes yo tú nosotros vosotros este esta esto estos estas ese esa eso aquel
  su sus mi mis tu tus todo toda todos todas nada algo nadie cada otro otra pues bueno bien así muy
  querido querida pobre con sin para por sobre entre hasta desde hoy ayer ahora entonces después nunca
  le les une des du au aux et ou mais donc car puis alors il elle ils elles nous vous lui leur son sa ses
  mon ma mes ton ta tes notre votre ce cet cette ces cela ceci qui que quoi quel quelle comment pourquoi
  quand très tout tous toute rien oui non hélas pauvre cher chère dans avec sans pour chez sur sous
  der die das den dem des ein eine einen einem einer eines und aber oder denn doch ich du er sie es wir
  ihr ihre sein seine mein meine dieser diese dieses was wer wie wo wann warum auch noch schon nun jetzt
  hier dort ja nein nicht nichts alle alles sehr mit von bei aus für nach ach
  il lo gli le uno una dei degli delle della e ma però poi allora anche ancora già sempre ecco bene
  molto lui lei loro noi voi io tu questo questa quello quella che chi cosa come dove quando perché
  non sì caro povero suo sua mio tuo tutto tutti niente ogni con per tra senza
  os as um uma uns umas ele ela eles elas você eu nós seu sua meu minha isto isso aquilo quem onde
  então depois também ainda sim não muito bem pois tudo cada com sem pelo pela até
  и а но или он она оно они мы вы ты я это эта этот эти тот что как вот тут там так да нет ну кто где
  когда почему его её их мой моя наш ваш все всё уже если тогда потом очень для без под над
`));

// Titles, without the full stop of an abbreviation.
const kTitles = new Set(words(`
  mr mrs ms miss mister master madam sir dame lady lord dr doctor prof professor rev reverend capt captain
  col colonel maj major gen general lt lieutenant sgt sergeant inspector constable admiral commander
  judge st saint king queen prince princess duchess count countess baron baroness marquis emperor
  m mme mlle monsieur madame mademoiselle messieurs maître docteur capitaine général comte comtesse duc
  duchesse marquise vicomte roi reine
  sr sra srta señor señora señorita doña dra doctora profesor profesora capitán coronel teniente conde
  condesa duque duquesa marqués marquesa reina fray
  senhor senhora senhorita doutor doutora professora capitão tenente condessa rainha frei
  sig signor signore signora signorina dott dottor dottore dottoressa professore avv capitano colonnello
  generale conte contessa duca duchessa marchese barone principe principessa
  hr herr herrn fr frau frl fräulein doktor hauptmann oberst leutnant kapitän graf gräfin fürst fürstin
  herzog herzogin prinz prinzessin kaiser könig königin
  господин госпожа доктор капитан полковник генерал майор граф графиня князь княгиня княжна барон
`));

const kNotNames = new Set(words(`
  monday tuesday wednesday thursday friday saturday sunday january february march april may june july
  august september october november december christmas god chapter prologue epilogue
`));

const bare = (word) => word.toLowerCase().replace(/\.$/u, '');

export function isCharacterName(name) {
  if (typeof name !== 'string') return false;
  const nameWords = words(name).filter(Boolean);
  if (!nameWords.length) return false;
  if (!nameWords.every((word) => !/^\p{Ll}/u.test(word) && /\p{L}/u.test(word))) return false;
  if (kFunctionWords.has(bare(nameWords[0]))) return false;
  if (nameWords.every((word) => kTitles.has(bare(word)))) return false;
  return !nameWords.some((word) => kNotNames.has(bare(word)));
}

// The reply to a verification request: {"results": {name: verdict, …}}.
export function verifyNames(request) {
  const results = {};
  for (const candidate of Array.isArray(request?.candidates) ? request.candidates : []) {
    if (typeof candidate?.name === 'string') results[candidate.name] = isCharacterName(candidate.name);
  }
  return { results };
}
