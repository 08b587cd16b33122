<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="sugartide" tilewidth="128" tileheight="128" tilecount="81" columns="0">
 <grid orientation="orthogonal" width="1" height="1"/>
 <tile id="0">
  <image width="128" height="128" source="../tiled/images/none_tile.svg"/>
 </tile>
 <tile id="1">
  <image width="128" height="128" source="../tiled/images/pass_through_tile.svg"/>
 </tile>
 <tile id="2">
  <image width="128" height="128" source="../tiled/images/light_tile.svg"/>
 </tile>
 <tile id="3">
  <image width="128" height="128" source="../tiled/images/dark_tile.svg"/>
 </tile>
 <tile id="4">
  <image width="128" height="128" source="../art/Items/waffle_1.svg"/>
 </tile>
 <tile id="5">
  <image width="128" height="128" source="../art/Items/waffle_2.svg"/>
 </tile>
 <tile id="6">
  <image width="128" height="128" source="../art/Items/waffle_3.svg"/>
 </tile>
 <tile id="7">
  <image width="128" height="128" source="../art/Items/cage_1.svg"/>
 </tile>
 <tile id="8">
  <image width="128" height="128" source="../tiled/images/random_item.svg"/>
 </tile>
 <tile id="9">
  <image width="128" height="128" source="../art/Cookies/rainbow.svg"/>
 </tile>
 <tile id="10">
  <image width="128" height="128" source="../art/Cookies/blue.svg"/>
 </tile>
 <tile id="11">
  <image width="128" height="128" source="../art/Cookies/blue_column_breaker.svg"/>
 </tile>
 <tile id="12">
  <image width="128" height="128" source="../art/Cookies/blue_row_breaker.svg"/>
 </tile>
 <tile id="13">
  <image width="128" height="128" source="../art/Cookies/blue_bomb_breaker.svg"/>
 </tile>
 <tile id="14">
  <image width="128" height="128" source="../art/Cookies/green.svg"/>
 </tile>
 <tile id="15">
  <image width="128" height="128" source="../art/Cookies/green_column_breaker.svg"/>
 </tile>
 <tile id="16">
  <image width="128" height="128" source="../art/Cookies/green_row_breaker.svg"/>
 </tile>
 <tile id="17">
  <image width="128" height="128" source="../art/Cookies/green_bomb_breaker.svg"/>
 </tile>
 <tile id="18">
  <image width="128" height="128" source="../art/Cookies/orange.svg"/>
 </tile>
 <tile id="19">
  <image width="128" height="128" source="../art/Cookies/orange_column_breaker.svg"/>
 </tile>
 <tile id="20">
  <image width="128" height="128" source="../art/Cookies/orange_row_breaker.svg"/>
 </tile>
 <tile id="21">
  <image width="128" height="128" source="../art/Cookies/orange_bomb_breaker.svg"/>
 </tile>
 <tile id="22">
  <image width="128" height="128" source="../art/Cookies/purple.svg"/>
 </tile>
 <tile id="23">
  <image width="128" height="128" source="../art/Cookies/purple_column_breaker.svg"/>
 </tile>
 <tile id="24">
  <image width="128" height="128" source="../art/Cookies/purple_row_breaker.svg"/>
 </tile>
 <tile id="25">
  <image width="128" height="128" source="../art/Cookies/purple_bomb_breaker.svg"/>
 </tile>
 <tile id="26">
  <image width="128" height="128" source="../art/Cookies/red.svg"/>
 </tile>
 <tile id="27">
  <image width="128" height="128" source="../art/Cookies/red_column_breaker.svg"/>
 </tile>
 <tile id="28">
  <image width="128" height="128" source="../art/Cookies/red_row_breaker.svg"/>
 </tile>
 <tile id="29">
  <image width="128" height="128" source="../art/Cookies/red_bomb_breaker.svg"/>
 </tile>
 <tile id="30">
  <image width="128" height="128" source="../art/Cookies/yellow.svg"/>
 </tile>
 <tile id="31">
  <image width="128" height="128" source="../art/Cookies/yellow_column_breaker.svg"/>
 </tile>
 <tile id="32">
  <image width="128" height="128" source="../art/Cookies/yellow_row_breaker.svg"/>
 </tile>
 <tile id="33">
  <image width="128" height="128" source="../art/Cookies/yellow_bomb_breaker.svg"/>
 </tile>
 <tile id="34">
  <image width="128" height="128" source="../art/Items/marshmallow.svg"/>
 </tile>
 <tile id="35">
  <image width="128" height="128" source="../tiled/images/generic_gingerbread.svg"/>
 </tile>
 <tile id="36">
  <image width="128" height="128" source="../tiled/images/blue_gingerbread.svg"/>
 </tile>
 <tile id="37">
  <image width="128" height="128" source="../tiled/images/green_gingerbread.svg"/>
 </tile>
 <tile id="38">
  <image width="128" height="128" source="../tiled/images/orange_gingerbread.svg"/>
 </tile>
 <tile id="39">
  <image width="128" height="128" source="../tiled/images/purple_gingerbread.svg"/>
 </tile>
 <tile id="40">
  <image width="128" height="128" source="../tiled/images/red_gingerbread.svg"/>
 </tile>
 <tile id="41">
  <image width="128" height="128" source="../tiled/images/yellow_gingerbread.svg"/>
 </tile>
 <tile id="42">
  <image width="128" height="128" source="../art/Items/chocolate_1.svg"/>
 </tile>
 <tile id="43">
  <image width="128" height="128" source="../art/Items/chocolate_2.svg"/>
 </tile>
 <tile id="44">
  <image width="128" height="128" source="../art/Items/chocolate_3.svg"/>
 </tile>
 <tile id="45">
  <image width="128" height="128" source="../art/Items/chocolate_4.svg"/>
 </tile>
 <tile id="46">
  <image width="128" height="128" source="../art/Items/chocolate_5.svg"/>
 </tile>
 <tile id="47">
  <image width="128" height="128" source="../art/Items/chocolate_6.svg"/>
 </tile>
 <tile id="48">
  <image width="128" height="128" source="../tiled/images/generic_rock_candy.svg"/>
 </tile>
 <tile id="49">
  <image width="128" height="128" source="../tiled/images/blue_rock_candy.svg"/>
 </tile>
 <tile id="50">
  <image width="128" height="128" source="../tiled/images/green_rock_candy.svg"/>
 </tile>
 <tile id="51">
  <image width="128" height="128" source="../tiled/images/orange_rock_candy.svg"/>
 </tile>
 <tile id="52">
  <image width="128" height="128" source="../tiled/images/purple_rock_candy.svg"/>
 </tile>
 <tile id="53">
  <image width="128" height="128" source="../tiled/images/red_rock_candy.svg"/>
 </tile>
 <tile id="54">
  <image width="128" height="128" source="../tiled/images/yellow_rock_candy.svg"/>
 </tile>
 <tile id="55">
  <image width="128" height="128" source="../art/Cookies/blue_x_breaker.svg"/>
 </tile>
 <tile id="56">
  <image width="128" height="128" source="../art/Cookies/green_x_breaker.svg"/>
 </tile>
 <tile id="57">
  <image width="128" height="128" source="../art/Cookies/orange_x_breaker.svg"/>
 </tile>
 <tile id="58">
  <image width="128" height="128" source="../art/Cookies/purple_x_breaker.svg"/>
 </tile>
 <tile id="59">
  <image width="128" height="128" source="../art/Cookies/red_x_breaker.svg"/>
 </tile>
 <tile id="60">
  <image width="128" height="128" source="../art/Cookies/yellow_x_breaker.svg"/>
 </tile>
 <tile id="61">
  <image width="128" height="128" source="../art/Items/collectible_1.svg"/>
 </tile>
 <tile id="62">
  <image width="128" height="128" source="../art/Items/collectible_2.svg"/>
 </tile>
 <tile id="63">
  <image width="128" height="128" source="../art/Items/collectible_3.svg"/>
 </tile>
 <tile id="64">
  <image width="128" height="128" source="../art/Items/collectible_4.svg"/>
 </tile>
 <tile id="65">
  <image width="128" height="128" source="../art/Items/collectible_5.svg"/>
 </tile>
 <tile id="66">
  <image width="128" height="128" source="../art/Items/collectible_6.svg"/>
 </tile>
 <tile id="67">
  <image width="128" height="128" source="../art/Items/collectible_7.svg"/>
 </tile>
 <tile id="68">
  <image width="128" height="128" source="../art/Items/collectible_8.svg"/>
 </tile>
 <tile id="69">
  <image width="128" height="128" source="../art/Items/collectible_9.svg"/>
 </tile>
 <tile id="70">
  <image width="128" height="128" source="../art/Items/collectible_10.svg"/>
 </tile>
 <tile id="71">
  <image width="128" height="128" source="../art/Items/collectible_11.svg"/>
 </tile>
 <tile id="72">
  <image width="128" height="128" source="../art/Items/collectible_12.svg"/>
 </tile>
 <tile id="73">
  <image width="128" height="128" source="../art/Items/collectible_13.svg"/>
 </tile>
 <tile id="74">
  <image width="128" height="128" source="../art/Items/collectible_14.svg"/>
 </tile>
 <tile id="75">
  <image width="128" height="128" source="../art/Items/collectible_15.svg"/>
 </tile>
 <tile id="76">
  <image width="128" height="128" source="../art/Items/collectible_16.svg"/>
 </tile>
 <tile id="77">
  <image width="128" height="128" source="../art/Items/collectible_17.svg"/>
 </tile>
 <tile id="78">
  <image width="128" height="128" source="../art/Items/collectible_18.svg"/>
 </tile>
 <tile id="79">
  <image width="128" height="128" source="../art/Items/collectible_19.svg"/>
 </tile>
 <tile id="80">
  <image width="128" height="128" source="../art/Items/collectible_20.svg"/>
 </tile>
</tileset>
